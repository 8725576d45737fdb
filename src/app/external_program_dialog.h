#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// Options > External Program: the command line of the artist's pixel editor, typed or
// found with Browse (which quotes a path with spaces and adds %f).
class ExternalProgramDialog : public QDialog {
    Q_OBJECT
public:
    ExternalProgramDialog(QWidget* mainWindow, const QString& command);

    QString command() const;

private:
    void browse();

    QLineEdit* command_;
};
