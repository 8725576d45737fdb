/*
 * Shows eight backdrop previews with a scroll bar and passes each action to the Editor, which owns
 * the BackdropPicker state. The constructor opens the picker before it reads the picker's scroll
 * position, and every action ends in showBoxes, which draws all eight boxes again from the picker.
 * OK, Cancel and closing the window each call the editor once: pickerOk, pickerCancel or
 * pickerClosed. The ended_ flag stops the close path from adding a pickerClosed call after OK or
 * Cancel has already ended the dialog.
 */
#include "app/backdrop_picker_dialog.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "../../resources/control_ids.h"
#include "app/dialog_units.h"
#include "app/surface_view.h"
#include "pages/editor.h"

namespace {

constexpr uint32_t frameColour = 0xFFFFFFFFu;

} // namespace

BackdropPickerDialog::BackdropPickerDialog(QWidget* mainWindow, Editor& editor) : QDialog(mainWindow), editor_(editor)
{
    setWindowTitle("Change background image");
    setFixedSize(dialogUnits(0, 0, 432, 218).size());
    // This must come before scrollPosition() is read below and before the first showBoxes.
    editor_.openPicker();
    const int columns[4] = {20, 120, 220, 320};
    for (int k = 0; k < 8; ++k) {
        auto* box = new SurfaceView(this);
        identify(box, ids::pickerFirstBox + k);
        // Boxes 0 to 3 form the top row at y 15, and boxes 4 to 7 form the second row at y 100, in
        // the columns k % 4.
        placeAt(box, columns[k % 4], k < 4 ? 15 : 100, 85, 85);
        box->pressed = [this, k](int, int) { clickBox(k); };
        boxes_[size_t(k)] = box;
    }
    scroll_ = new QScrollBar(Qt::Vertical, this);
    identify(scroll_, ids::pickerScroll);
    placeAt(scroll_, 413, 14, 12, 168);
    // One scroll step and one page step of 2 move through positions 0 to lastPosition.
    scroll_->setRange(0, BackdropPicker::lastPosition);
    scroll_->setPageStep(2);
    scroll_->setValue(editor_.picker().scrollPosition());
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int position) {
        // The dragged position is passed as a ThumbTrack request, and the boxes are drawn again
        // from whatever position the picker keeps.
        editor_.picker().scroll(ScrollRequest::ThumbTrack, position);
        showBoxes();
    });
    auto* ok = new QPushButton("OK", this);
    identify(ok, ids::pickerOk);
    placeAt(ok, 7, 194, 78, 17);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    identify(cancel, ids::pickerCancel);
    placeAt(cancel, 107, 194, 78, 17);
    connect(ok, &QPushButton::clicked, this, [this] {
        // ended_ is set before the dialog closes, so that a later reject or closeEvent does not
        // also call pickerClosed.
        ended_ = true;
        editor_.pickerOk();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        ended_ = true;
        editor_.pickerCancel();
        QDialog::reject();
    });
    if (mainWindow)
        move(mainWindow->geometry().topLeft() + QPoint(150, 100));
    showBoxes();
}

void BackdropPickerDialog::clickBox(int box)
{
    editor_.pickerClicked(box);
    showBoxes();
}

void BackdropPickerDialog::showBoxes()
{
    const BackdropPicker& picker = editor_.picker();
    for (int k = 0; k < 8; ++k) {
        Surface& shown = shown_[size_t(k)];
        shown = editor_.backdrops().preview(picker.backdropInBox(k));
        // A backdrop with no preview pixels is shown as a blank previewSize by previewSize
        // surface, so that it can still be framed and clicked.
        if (shown.pixels.empty())
            shown = Surface(Backdrops::previewSize, Backdrops::previewSize);
        if (picker.isFramed(k)) {
            // One index up to the width draws all four edges, so the frame relies on the surface
            // being square, as previewSize by previewSize is.
            for (int i = 0; i < shown.width; ++i) {
                shown.setPixel(i, 0, frameColour);
                shown.setPixel(i, shown.height - 1, frameColour);
                shown.setPixel(0, i, frameColour);
                shown.setPixel(shown.width - 1, i, frameColour);
            }
        }
        boxes_[size_t(k)]->showSurface(&shown);
    }
}

// Escape and the close box keep the clicked choice without applying it.
void BackdropPickerDialog::reject()
{
    // This runs only for Escape or closing the window, never after OK or Cancel, which set ended_
    // first.
    if (!ended_)
        editor_.pickerClosed();
    ended_ = true;
    QDialog::reject();
}

void BackdropPickerDialog::closeEvent(QCloseEvent* event)
{
    reject();
    event->accept();
}
