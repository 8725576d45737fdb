/*
 * Turns a picture read with all its colours into an indexed one without changing any colour, and
 * checks another indexed read against it. Both go by separateFigure's mask: background pixels are
 * index 0, and figure pixels are numbered by exact RGB value in order of first appearance.
 */
#include "image/take_file_colours.h"

#include <algorithm>
#include <unordered_map>

#include "image/figure_mask.h"

namespace {

// Alpha is dropped, so pixels that differ only in alpha share a number; (255,128,0) gives
// 0xFF8000.
uint32_t keyOf(const RgbaPixel& pixel)
{
    return uint32_t(pixel.red) << 16 | uint32_t(pixel.green) << 8 | pixel.blue;
}

} // namespace

ImageFileResult takeFileColours(const RgbaImage& picture, int maxColours, IndexedImage& out)
{
    // Cleared first and filled only from the finished taken at the end, so a TooManyColors return
    // leaves it empty.
    out = IndexedImage();
    const FigureMask mask = separateFigure(picture);
    IndexedImage taken;
    taken.width = picture.width;
    taken.height = picture.height;
    taken.pixels.assign(picture.pixels.size(), 0);
    taken.SetPaletteEntry(0, mask.background);
    const int limit = std::clamp(maxColours, 1, 256);
    std::unordered_map<uint32_t, uint8_t> numbers;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (!mask.isFigure(i))
            continue;
        const RgbaPixel& pixel = picture.pixels[i];
        auto [known, added] = numbers.try_emplace(keyOf(pixel), uint8_t(0));
        if (added) {
            // Checked only for a new colour, before it is added.
            if (taken.colorCount == limit)
                return ImageFileResult::TooManyColors;
            known->second = uint8_t(taken.colorCount);
            taken.SetPaletteEntry(uint8_t(taken.colorCount), RgbColor(pixel.red, pixel.green, pixel.blue));
        }
        taken.pixels[i] = known->second;
    }
    out = std::move(taken);
    return ImageFileResult::Ok;
}

bool agreesWithFileColours(const IndexedImage& plain, const RgbaImage& read)
{
    if (plain.width != read.width || plain.height != read.height || plain.pixels.size() != read.pixels.size())
        return false;
    const FigureMask mask = separateFigure(read);
    for (size_t i = 0; i < read.pixels.size(); ++i) {
        const bool figure = mask.isFigure(i);
        // The index must be nonzero exactly on figure pixels.
        if ((plain.pixels[i] != 0) != figure)
            return false;
        const RgbaPixel& pixel = read.pixels[i];
        if (figure && !(plain.palette[plain.pixels[i]] == RgbColor(pixel.red, pixel.green, pixel.blue)))
            return false;
    }
    return true;
}
