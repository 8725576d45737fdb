/*
 * Lays out the grid dialog in dialog units: three radio buttons for the kind of grid, and a label
 * with spin buttons for the smallest magnification that shows it. The chosen kind and minimum stay
 * in the dialog until OK writes both to Settings with one setGridOptions call. Cancel leaves
 * Settings as they were. fitToText can only scale what is already placed, so it runs after every
 * control exists.
 */
#include "app/grid_dialog.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "../../resources/control_ids.h"
#include "app/dialog_units.h"
#include "app/fit_to_text.h"
#include "app/spin_buttons.h"
#include "pages/document/settings.h"

GridDialog::GridDialog(QWidget* mainWindow, Settings& settings)
    : QDialog(mainWindow), settings_(settings), kinds_(new QButtonGroup(this)), minimum_(settings.gridMinMag)
{
    setWindowTitle("Change grid settings");
    setFixedSize(dialogUnits(0, 0, 177, 87).size());
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    placeAt(frame, 4, 4, 82, 62);
    const char* texts[3] = {"Don't show grid", "Show pixel grid", "Show tile grid"};
    // Vertical positions, in dialog units, of the three radio buttons, matched to texts by index.
    const int rows[3] = {14, 31, 47};
    for (int k = 0; k < 3; ++k) {
        auto* button = new QRadioButton(texts[k], this);
        identify(button, ids::gridKinds[k]);
        placeAt(button, 10, rows[k], 70, 12);
        // A button's id in the group is its index, the same number that settings.grid stores and
        // that checkedId gives back on OK.
        kinds_->addButton(button, k);
    }
    // A stored kind outside the three checks none of them.
    if (settings.grid <= 2)
        kinds_->button(settings.grid)->setChecked(true);
    auto* ok = new QPushButton("OK", this);
    identify(ok, ids::gridOk);
    placeAt(ok, 120, 4, 50, 14);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    identify(cancel, ids::gridCancel);
    placeAt(cancel, 120, 24, 50, 14);
    auto* text = new QLabel("Show grid when magnification is at least:", this);
    placeAt(text, 4, 68, 140, 12);
    minimumLabel_ = new QLabel(QString::number(minimum_), this);
    identify(minimumLabel_, ids::gridMinimumLabel);
    placeAt(minimumLabel_, 145, 67, 11, 12);
    auto* spin = new SpinButtons(this);
    identify(spin, ids::gridSpin);
    placeAt(spin, 157, 65, 13, 13);
    spin->stepped = [this](int by) { step(by); };

    connect(ok, &QPushButton::clicked, this, [this] {
        const int kind = kinds_->checkedId();
        // With no button checked, checkedId is -1. The stored kind is then kept, while the minimum
        // is still written.
        settings_.setGridOptions(kind >= 0 ? uint8_t(kind) : settings_.grid, minimum_);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    fitToText(this);
    if (mainWindow)
        move(mainWindow->geometry().topLeft() + QPoint(200, 200));
}

void GridDialog::step(int by)
{
    // Keeps the minimum within 2 to 20. A stored 25 becomes 20 on either step (26 and 24 both
    // clamp to 20), and 20 plus 1 stays 20.
    minimum_ = std::clamp(minimum_ + by, 2, 20);
    minimumLabel_->setText(QString::number(minimum_));
}
