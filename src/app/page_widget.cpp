/*
 * Builds the controls every picture tab shares (preview, strip, colour sliders, transparency box,
 * edit view with scroll bars and magnification spin, tool buttons, Import and Exit) and keeps them
 * in step with one EditorPage. User input goes one way, as a call on the page; the page's repaint
 * request comes back through requestRefresh, which folds requests into one showChanges on the next
 * event-loop turn. showRendered then copies the page's surfaces and PageControls into the widgets
 * with showing_ set, so the widgets' own change signals are not sent back to the page, and ends
 * with the subclass's refreshOwn and the changed callback. placeForSize grows the view with the
 * page and moves the other controls along.
 */
#include "app/page_widget.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QResizeEvent>
#include <cmath>
#include <QToolButton>

#include "app/dialog_units.h"
#include "app/pictures.h"
#include "app/spin_buttons.h"
#include "app/surface_view.h"
#include "pages/framework/editor_page.h"

namespace {

// Integer arithmetic gives viewX 322 and viewY 48 pixels.
constexpr int viewX = 215 * 6 / 4; // the view's 256x256 picture sits at the control's corner
constexpr int viewY = 30 * 13 / 8;
constexpr int linesPerWheelStep = 3;
// The page's size in the window's smallest size: every control's place is given for it.
constexpr QSize smallestSize(660, 406);
// How far below the view's bottom edge the row of buttons along the page's bottom begins.
constexpr int bottomRowGap = 50;

} // namespace

PageWidget::PageWidget(EditorPage& page, const ids::SharedControls& controlIds, QWidget* parent)
    : QWidget(parent), page_(page), ids_(controlIds)
{
    setMinimumSize(smallestSize);
    resize(smallestSize);
    buildSharedControls();
    // From here on the page can ask for a redraw at any time; each request is folded into at most
    // one pending refresh.
    page_.setRepaintRequest([this] { requestRefresh(); });
}

QComboBox* PageWidget::makeList(int id, int x, int y, int width, int height)
{
    auto* list = new QComboBox(this);
    identify(list, id);
    const QRect place = dialogUnits(x, y, width, height);
    // Only the layout's x, y and width are used: the closed box is always 22 pixels high, whatever
    // height is given.
    list->setGeometry(place.x(), place.y(), place.width(), 22);
    list->setMaxVisibleItems(20);
    // The open list shows whole names even where the closed box cuts them.
    list->view()->setMinimumWidth(place.width() + 80);
    return list;
}

QPushButton* PageWidget::makeButton(int id, const QString& text, int x, int y, int width, int height)
{
    auto* button = new QPushButton(text, this);
    identify(button, id);
    placeAt(button, x, y, width, height);
    // Tab focus only, so clicking a button leaves keyboard focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void PageWidget::placePreview(int x, int y, int width, int height)
{
    placeAt(preview_, x, y, width, height);
}

void PageWidget::showStatus(const QString& text)
{
    status_->setText(text);
}

void PageWidget::buildSharedControls()
{
    buildPreviewAndStrip();
    buildColourSliders();
    transparent_ = new QCheckBox("Transparent", this);
    identify(transparent_, ids_.transparent);
    placeAt(transparent_, 7, 207, 102, 11);
    connect(transparent_, &QCheckBox::clicked, this, [this] { page_.clickTransparent(); });
    buildEditView();
    buildToolButtons();

    makeButton(ids_.importButton, "Import Image", 10, 230, 70, 20);
    // Looks the new button up again by its id's number as object name.
    connect(findChild<QPushButton*>(QString::number(ids_.importButton)), &QPushButton::clicked, this,
            [this] { page_.importFile(); });
    auto* exit = makeButton(ids_.exitButton, "Exit", 340, 230, 70, 20);
    connect(exit, &QPushButton::clicked, this, [this] {
        // Exit does nothing unless the owner has set exitRequested.
        if (exitRequested)
            exitRequested();
    });
}

void PageWidget::buildPreviewAndStrip()
{
    preview_ = new SurfaceView(this);
    identify(preview_, ids_.preview);
    preview_->pressed = [this](int x, int y) { previewPressed(x, y); };

    strip_ = new SurfaceView(this);
    identify(strip_, ids_.strip);
    // 125 * 13 / 8 gives a top of 203 pixels; the strip is placed in pixels directly, not through
    // placeAt.
    strip_->setGeometry(15, 125 * 13 / 8, 288, 30);
    strip_->pressed = [this](int x, int y) { page_.clickStrip(x, y); };
}

void PageWidget::buildColourSliders()
{
    const char* channelNames[3] = {"Red", "Green", "Blue"};
    for (int c = 0; c < 3; ++c) {
        // Rows at layout y 150, 170 and 190 for red, green and blue.
        const int y = 150 + 20 * c;
        auto* name = new QLabel(channelNames[c], this);
        identify(name, ids_.channelLabels[c]);
        placeAt(name, 10, y, 20, 14);
        // A little wider than the layout's units, so "Green" and "31" fit any font.
        name->resize(42, name->height());
        values_[size_t(c)] = new QLabel("0", this);
        identify(values_[size_t(c)], ids_.channelValues[c]);
        placeAt(values_[size_t(c)], 35, y, 10, 14);
        // The value label is moved to x 58 and made 16 pixels wide, right of the widened name.
        values_[size_t(c)]->setGeometry(58, values_[size_t(c)]->y(), 16, values_[size_t(c)]->height());
        auto* slider = new QSlider(Qt::Horizontal, this);
        identify(slider, ids_.sliders[c]);
        placeAt(slider, 45, y, 162, 14);
        // Moved to x 76 and made 9 pixels narrower, so it starts after the value label.
        slider->setGeometry(76, slider->y(), slider->width() - 9, slider->height());
        slider->setRange(0, 31);
        slider->setTickPosition(QSlider::NoTicks);
        connect(slider, &QSlider::valueChanged, this, [this, c](int position) {
            // showing_ is set while showRendered copies the page's values in; without this check,
            // showing a value would be sent back to the page as a user move.
            if (showing_)
                return;
            page_.moveSlider(c, position);
            // A change with the handle not held, such as a keyboard step or a click on the track,
            // gets no sliderReleased, so the drag ends here at once; while dragging, only
            // sliderReleased ends it.
            if (!sliders_[size_t(c)]->isSliderDown())
                page_.endSliderDrag();
        });
        connect(slider, &QSlider::sliderReleased, this, [this] { page_.endSliderDrag(); });
        sliders_[size_t(c)] = slider;
    }
}

void PageWidget::buildEditView()
{
    view_ = new SurfaceView(this);
    identify(view_, ids_.view);
    view_->setDeviceSized(true);
    view_->setGeometry(viewX, viewY, EditorPage::viewSize, EditorPage::viewSize);
    view_->panned = [this](int dx, int dy) { page_.pan(dx, dy); };
    view_->panMode = [this] { return spaceHeld_; };
    // The status line tells the pixel under the pointer as it is after the brush
    // touched it, not as it was before.
    view_->pressed = [this](int x, int y) {
        page_.pressView(x, y);
        showStatus(QString::fromStdString(page_.pointerStatus(x, y)));
    };
    view_->dragged = [this](int x, int y) {
        page_.dragView(x, y);
        showStatus(QString::fromStdString(page_.pointerStatus(x, y)));
    };
    view_->released = [this] { page_.releaseView(); };
    view_->hovered = [this](int x, int y) { showStatus(QString::fromStdString(page_.pointerStatus(x, y))); };
    view_->wheeled = [this](int steps, Qt::KeyboardModifiers modifiers, bool horizontal, int x, int y) {
        wheelInView(steps, modifiers, horizontal, x, y);
    };

    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    identify(horizontal_, ids_.horizontalScroll);
    horizontal_->setGeometry(viewX, viewY + EditorPage::viewSize, EditorPage::viewSize, 16);
    vertical_ = new QScrollBar(Qt::Vertical, this);
    identify(vertical_, ids_.verticalScroll);
    vertical_->setGeometry(viewX + EditorPage::viewSize, viewY, 16, EditorPage::viewSize);
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setSingleStep(1);
        bar->setPageStep(10);
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int position) {
            // Skipped while showRendered sets range and value, so only the user's moves reach the
            // page.
            if (!showing_)
                page_.scroll(bar == horizontal_, ViewScroll::ToPosition, position);
        });
    }

    magnificationLabel_ = new QLabel("Magnification: x4", this);
    identify(magnificationLabel_, ids_.magnificationLabel);
    magnificationLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    magnificationLabel_->setGeometry(viewX + EditorPage::viewSize - 126, viewY + EditorPage::viewSize + 20, 120, 18);
    spin_ = new SpinButtons(this);
    identify(spin_, ids_.magnificationSpin);
    spin_->setGeometry(viewX + EditorPage::viewSize - 2, viewY + EditorPage::viewSize + 18, 18, 22);
    // Each arrow click asks the page for one step more or less than its current magnification.
    spin_->stepped = [this](int step) { page_.setMagnification(page_.magnification() + step); };

    status_ = new QLabel(this);
    status_->setObjectName("status");
    // Same row as the magnification label but at the view's left edge, 135 pixels wide.
    status_->setGeometry(viewX, viewY + EditorPage::viewSize + 20, 135, 18);
}

void PageWidget::buildToolButtons()
{
    const EditTool toolOrder[3] = {EditTool::Brush, EditTool::Eraser, EditTool::Picker};
    for (int t = 0; t < 3; ++t) {
        auto* button = new QToolButton(this);
        identify(button, ids_.toolButtons[t]);
        // Stacked at layout y 30, 65 and 100 in the order brush, eraser, picker; that order is
        // also the index toolPicture gets in showRendered.
        placeAt(button, 406, 30 + 35 * t, 32, 32);
        button->setIconSize(QSize(42, 42));
        button->setAutoRaise(true);
        button->setToolTip(t == 0 ? "Brush" : t == 1 ? "Eraser" : "Colour picker");
        const EditTool tool = toolOrder[t];
        connect(button, &QToolButton::clicked, this, [this, tool] { page_.selectTool(tool); });
        tools_[size_t(t)] = button;
    }
}

void PageWidget::wheelInView(int steps, Qt::KeyboardModifiers modifiers, bool horizontal, int x, int y)
{
    // With Ctrl the wheel zooms about the pointer, so two steps at magnification 4 ask for 6;
    // otherwise each step moves the scroll position by three, so 2 steps at scrollY 10 ask for 4.
    if (modifiers & Qt::ControlModifier) {
        page_.zoomAt(x, y, page_.magnification() + steps);
        return;
    }
    // Wheel down moves the picture up, as in every scrolling view.
    page_.scroll(horizontal, ViewScroll::ToPosition,
                 (horizontal ? page_.scrollX() : page_.scrollY()) - steps * linesPerWheelStep);
}

void PageWidget::resizeEvent(QResizeEvent*)
{
    placeForSize();
}

void PageWidget::placeForSize()
{
    // Every control keeps the place it has in the smallest size, measured from the
    // view's edge nearest it: those right of the view move right with the window,
    // those below it move down, and the view takes all the room gained.
    if (smallestPlaces_.empty()) {
        // Places are recorded on the first call only, from every direct child as it stands then;
        // each child must already exist at its smallest-size place, and one added later is never
        // moved.
        for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            smallestPlaces_.push_back({child, child->geometry()});
    }
    // Growth past the smallest size, never negative: at 760x506 both are 100, and at or below
    // 660x406 nothing moves.
    const int grownX = std::max(0, width() - smallestSize.width());
    const int grownY = std::max(0, height() - smallestSize.height());
    // QRect's right() and bottom() are the last pixel inside, left + width - 1 and top + height -
    // 1, which the comparisons below measure against.
    const QRect viewPlace(viewX, viewY, EditorPage::viewSize, EditorPage::viewSize);
    for (const auto& [child, place] : smallestPlaces_) {
        QRect moved = place;
        if (child == view_) {
            moved.setSize(place.size() + QSize(grownX, grownY));
        } else if (child == horizontal_) {
            moved.translate(0, grownY);
            moved.setWidth(place.width() + grownX);
        } else if (child == vertical_) {
            moved.translate(grownX, 0);
            moved.setHeight(place.height() + grownY);
        } else {
            // Left of the view only the row of buttons along the bottom moves down;
            // the colour controls stay with the preview and the strip.
            const bool besideView = place.left() >= viewPlace.left();
            // Left of the view, a control whose top is 40 pixels past the view's bottom stays put,
            // while one 60 past it moves down by grownY.
            const bool belowView = place.top() >= (besideView ? viewPlace.bottom() : viewPlace.bottom() + bottomRowGap);
            // Under the view, what sits under its right half (the magnification)
            // stays at its right edge.
            const bool rightOfView = place.left() >= viewPlace.right() ||
                                     (belowView && besideView && place.center().x() > viewPlace.center().x());
            moved.translate(rightOfView ? grownX : 0, belowView ? grownY : 0);
        }
        child->setGeometry(moved);
    }
    // Sends the view's new size to the page, which works in device pixels.
    showViewSize();
}

void PageWidget::showViewSize()
{
    const double scale = view_->surfaceScale();
    page_.setDeviceScale(scale);
    // A 256-pixel-wide view at scale 1.5 gives the page 384.
    page_.setViewSize(int(std::lround(view_->width() * scale)), int(std::lround(view_->height() * scale)));
}

void PageWidget::requestRefresh()
{
    // Requests made while one is pending are dropped; showRendered clears the flag, so a request
    // made after it runs schedules a new one.
    if (refreshPending_)
        return;
    refreshPending_ = true;
    // The zero-delay single shot runs after the current event is handled, so many page changes in
    // one event draw once.
    QTimer::singleShot(0, this, [this] { showChanges(); });
}

void PageWidget::requestWholeRefresh()
{
    // Only marks the whole page for redrawing; nothing is drawn here.
    page_.invalidatePage();
}

void PageWidget::refresh()
{
    // Moved to a screen of another device pixel ratio: the view's surface follows.
    if (view_->surfaceScale() != page_.deviceScale())
        showViewSize();
    // A full render, where showChanges renders only what changed; both skip rendering before the
    // page is initialized but still reach showRendered.
    if (page_.isInitialized())
        page_.render();
    showRendered();
}

void PageWidget::showChanges()
{
    if (view_->surfaceScale() != page_.deviceScale())
        showViewSize();
    if (page_.isInitialized())
        page_.renderChanges();
    showRendered();
}

void PageWidget::showRendered()
{
    // Cleared before the early return, so an uninitialized page does not block later refreshes.
    refreshPending_ = false;
    if (!page_.isInitialized())
        return;
    preview_->showSurface(&page_.previewSurface());
    const ViewRect& part = page_.renderedViewPart();
    view_->showSurface(&page_.viewSurface(), QRect(part.left, part.top, part.width(), part.height()));
    strip_->showSurface(&page_.stripSurface());

    showing_ = true;
    const PageControls shown = page_.controls();
    for (int c = 0; c < 3; ++c) {
        // A slider the user is holding keeps its handle so the drag is not pulled back, while its
        // number label still follows the page.
        if (!sliders_[size_t(c)]->isSliderDown())
            sliders_[size_t(c)]->setValue(shown.sliders[size_t(c)]);
        values_[size_t(c)]->setText(QString::number(shown.sliders[size_t(c)]));
        sliders_[size_t(c)]->setEnabled(shown.colourControlsEnabled);
    }
    transparent_->setChecked(shown.transparentChecked);
    transparent_->setEnabled(shown.colourControlsEnabled);
    magnificationLabel_->setText(QString::fromStdString(shown.magnificationLabel));
    horizontal_->setRange(0, shown.scrollMaxX);
    horizontal_->setValue(shown.scrollX);
    // A bar shows only when there is something to scroll: a maximum of 0 hides it.
    horizontal_->setVisible(shown.scrollMaxX > 0);
    vertical_->setRange(0, shown.scrollMaxY);
    vertical_->setValue(shown.scrollY);
    vertical_->setVisible(shown.scrollMaxY > 0);
    // Icons and cursor are rebuilt only when the tool changes; the chosen tool's button gets its
    // selected picture.
    if (shownTool_ != int(shown.tool)) {
        shownTool_ = int(shown.tool);
        for (int t = 0; t < 3; ++t)
            tools_[size_t(t)]->setIcon(toolPicture(t, shownTool_ == t));
        view_->setCursor(toolCursor(shownTool_));
    }
    // Runs while showing_ is still set, after the shared controls are filled.
    refreshOwn();
    showing_ = false;
    // Called last, once showing_ is cleared and every control shows the page's state.
    if (changed)
        changed();
}
