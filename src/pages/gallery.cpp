#include "pages/gallery.h"

#include <algorithm>
#include <array>

#include "pages/editor.h"
#include "pages/name_filter.h"
#include "rom/entry_names.h"
#include "rom/exchange/kind_pictures.h"

namespace {

// The picture at `scale` (1/2 shrinks by taking every second pixel) in `colours`, colour
// 0 left as the gallery's background, centred in a thumbnail.
Surface drawThumbnail(const IndexedImage& picture, const std::array<RgbColor, 256>& colours, int numerator,
                      int denominator)
{
    Surface shown(Gallery::thumbnailSide, Gallery::thumbnailSide, Gallery::background);
    if (!picture.hasPixels())
        return shown;
    const int width = std::min(Gallery::thumbnailSide, picture.width * numerator / denominator);
    const int height = std::min(Gallery::thumbnailSide, picture.height * numerator / denominator);
    const int left = (Gallery::thumbnailSide - width) / 2;
    const int top = (Gallery::thumbnailSide - height) / 2;
    // The picture's column of each thumbnail column, worked out once rather than by a
    // division per pixel.
    std::array<int, Gallery::thumbnailSide> sourceColumn{};
    for (int x = 0; x < width; ++x)
        sourceColumn[size_t(x)] = x * denominator / numerator;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = shown.row(top + y);
        const int sourceRow = y * denominator / numerator;
        for (int x = 0; x < width; ++x) {
            const uint8_t index = picture.pixel(sourceColumn[size_t(x)], sourceRow);
            if (index != 0)
                row[left + x] = colours[index].toArgb();
        }
    }
    return shown;
}

} // namespace

PictureKind Gallery::tab() const
{
    return editor_.currentTab();
}

EditorPage& Gallery::page() const
{
    return editor_.pageFor(tab());
}

int Gallery::itemCount() const
{
    return page().listedCount();
}

std::string Gallery::label(int item) const
{
    const PictureId picture = page().listedPicture(item);
    return numberedName(item, kindPictures(picture.kind, setsOf(editor_.data()))->name(picture.index));
}

int Gallery::currentItem() const
{
    return page().listedItem();
}

std::vector<int> Gallery::shownItems() const
{
    std::vector<int> shown;
    for (int item = 0; item < itemCount(); ++item)
        if (nameMatchesFilter(label(item), filter_))
            shown.push_back(item);
    return shown;
}

Surface Gallery::thumbnail(int item) const
{
    if (item < 0 || item >= itemCount())
        return Surface(thumbnailSide, thumbnailSide, background);
    // Composed from the data as it is now.
    const PictureId shown = page().listedPicture(item);
    const std::unique_ptr<const KindPictures> pictures = kindPictures(shown.kind, setsOf(editor_.data()));
    const IndexedImage& picture = pictures->thumbnailPicture(shown.index);
    // Small pictures at twice their size, those larger than a thumbnail at half.
    const int side = std::max(picture.width, picture.height);
    if (side > thumbnailSide)
        return drawThumbnail(picture, picture.palette, 1, 2);
    return drawThumbnail(picture, picture.palette, side * 2 <= thumbnailSide ? 2 : 1, 1);
}

void Gallery::choose(int item)
{
    if (item < 0 || item >= itemCount())
        return;
    page().showListed(item);
}
