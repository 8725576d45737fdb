#pragma once

#include <QDialog>
#include <array>

#include "image/surface.h"

class Editor;
class QScrollBar;
class SurfaceView;

// Chooses the backdrop the pages draw behind their pictures: eight previews at a
// time, the chosen one framed in white. A click chooses at once, Cancel takes the
// choice back, OK applies it, closing the window keeps it without applying it.
class BackdropPickerDialog : public QDialog {
    Q_OBJECT
public:
    BackdropPickerDialog(QWidget* mainWindow, Editor& editor);

    void clickBox(int box);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showBoxes();

    Editor& editor_;
    std::array<SurfaceView*, 8> boxes_{};
    std::array<Surface, 8> shown_;
    QScrollBar* scroll_;
    bool ended_ = false;
};
