/*
 * Shows the entries of a Gallery as a grid of icons, and the Gallery holds the state. Typing in
 * the filter box hands the text to the gallery, then hides the rows the gallery no longer lists. A
 * click tells the gallery which row to choose, then calls chosen. Refreshes are coalesced by a
 * single-shot 150 ms timer. refresh rebuilds the whole list when the tab or the item count
 * changed; otherwise it only swaps the icons whose pixels differ from the copies in thumbnails_.
 * thumbnails_, the list's rows and the gallery's item numbers all share one index.
 */
#include "app/gallery_dialog.h"

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "../../resources/control_ids.h"
#include "app/dialog_units.h"

namespace {

// A thumbnail and two lines of its label ("104 Mudhound Lord").
constexpr int cellWidth = 120;
constexpr int cellHeight = 100;

QIcon iconOf(const Surface& thumbnail)
{
    // The QImage wraps the thumbnail's pixels without copying them, at 4 bytes a pixel with a
    // stride of width*4. copy() gives the pixmap pixels of its own, so the icon does not point
    // into a Surface that may be replaced later.
    const QImage image(reinterpret_cast<const uchar*>(thumbnail.pixels.data()), thumbnail.width, thumbnail.height,
                       thumbnail.width * 4, QImage::Format_RGB32);
    return QIcon(QPixmap::fromImage(image.copy()));
}

} // namespace

GalleryDialog::GalleryDialog(Gallery& gallery, QWidget* mainWindow) : QDialog(mainWindow), gallery_(gallery)
{
    setWindowTitle("Gallery");
    auto* column = new QVBoxLayout(this);
    filter_ = new QLineEdit(this);
    identify(filter_, ids::galleryFilter);
    filter_->setPlaceholderText("Filter by name");
    filter_->setClearButtonEnabled(true);
    list_ = new QListWidget(this);
    identify(list_, ids::galleryList);
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(Gallery::thumbnailSide, Gallery::thumbnailSide));
    // Each grid cell is 4 pixels wider and taller than the item's size hint, which leaves a small
    // gap between cells.
    list_->setGridSize(QSize(cellWidth + 4, cellHeight + 4));
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setWordWrap(true);
    list_->setUniformItemSizes(true);
    column->addWidget(filter_);
    column->addWidget(list_);
    resize(600, 520);

    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(150);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] { refresh(); });
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        gallery_.setFilter(text.toStdString());
        showFilter();
    });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        gallery_.choose(list_->row(item));
        if (chosen)
            chosen();
    });
}

void GalleryDialog::requestRefresh()
{
    // A hidden window starts no timer, and a pending timer is not restarted. The many changes of
    // one stroke therefore lead to a single refresh, 150 ms after the first of them.
    if (isVisible() && !refreshTimer_.isActive())
        refreshTimer_.start();
}

void GalleryDialog::rebuild()
{
    // Keeps the list from emitting its signals while it is cleared and refilled.
    const QSignalBlocker quiet(list_);
    list_->clear();
    thumbnails_.clear();
    // shownTab_ and shownCount_ record what the rows were built from. shownCount_ starts at -1, so
    // the first refresh always rebuilds.
    shownTab_ = gallery_.tab();
    shownCount_ = gallery_.itemCount();
    for (int item = 0; item < shownCount_; ++item) {
        thumbnails_.push_back(gallery_.thumbnail(item));
        auto* shown = new QListWidgetItem(iconOf(thumbnails_.back()), QString::fromStdString(gallery_.label(item)));
        // The whole cell of the grid is the item's: a label as wide as the cell shows
        // whole instead of being cut at the width of the thumbnail.
        shown->setSizeHint(QSize(cellWidth, cellHeight));
        list_->addItem(shown);
    }
}

void GalleryDialog::refresh()
{
    // A change of page or of the number of items makes the row indexes meaningless, so the whole
    // list is built again.
    if (gallery_.tab() != shownTab_ || gallery_.itemCount() != shownCount_) {
        rebuild();
    } else {
        // Only thumbnails whose picture changed get a new icon.
        for (int item = 0; item < shownCount_; ++item) {
            Surface thumbnail = gallery_.thumbnail(item);
            // The whole pixel vector is compared. An unchanged thumbnail costs a comparison but
            // creates no new icon.
            if (thumbnail.pixels == thumbnails_[size_t(item)].pixels)
                continue;
            list_->item(item)->setIcon(iconOf(thumbnail));
            thumbnails_[size_t(item)] = std::move(thumbnail);
        }
    }
    showFilter();
    const QSignalBlocker quiet(list_);
    // Marks the gallery's current entry as the selected row without emitting the list's signals.
    list_->setCurrentRow(gallery_.currentItem());
}

void GalleryDialog::showFilter()
{
    // std::binary_search relies on shownItems being sorted in ascending order. Any row not in it
    // is hidden, and every other row is shown again.
    const std::vector<int> shown = gallery_.shownItems();
    for (int row = 0; row < list_->count(); ++row)
        list_->item(row)->setHidden(!std::binary_search(shown.begin(), shown.end(), row));
}
