#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;
struct Settings;

// Chooses the grid over the magnified views and the smallest magnification that
// shows it; the settings change only on OK.
class GridDialog : public QDialog {
    Q_OBJECT
public:
    GridDialog(QWidget* mainWindow, Settings& settings);

private:
    void step(int by);

    Settings& settings_;
    QButtonGroup* kinds_;
    QLabel* minimumLabel_;
    int minimum_;
};
