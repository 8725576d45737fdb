#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "pages/exchange/export_file_name.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

// The small dialogs of the editor. Each is modal over the main window (which is
// disabled while it is open) and placed relative to the main window's corner.

// One line of text while a long operation runs; takes no input.
class ProgressBox : public QDialog {
    Q_OBJECT
public:
    ProgressBox(QWidget* mainWindow, const QString& text, int verticalOffset);
};

// A choice between two or three options; exec() returns 0, 1 or 2, or -1 for Cancel.
class OptionDialog : public QDialog {
    Q_OBJECT
public:
    OptionDialog(QWidget* mainWindow, const QString& caption, const QStringList& choices);
    int choice() const;

protected:
    void reject() override {} // no Escape, no close box: only OK and Cancel end it

private:
    QButtonGroup* group_;
    int result_ = -1;
};

// The target path and file type of an export.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(QWidget* mainWindow, const QString& caption, const std::string& path, ExportFileType type,
                 bool allowRaw);
    std::string path() const;
    ExportFileType type() const;

private:
    void browse();
    void typeChanged(int item);

    QLineEdit* pathEdit_;
    QComboBox* types_;
    QString caption_;
};

// Picks the entry whose picture is copied into the current one.
class CopyDialog : public QDialog {
    Q_OBJECT
public:
    CopyDialog(QWidget* mainWindow, const QString& caption, const std::vector<std::string>& sources);
    std::optional<int> chosen() const { return chosen_; }

private:
    void copySelected();
    void filterChanged(const QString& text);

    std::vector<std::string> sources_;
    QListWidget* list_;
    std::optional<int> chosen_;
};
