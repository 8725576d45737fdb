/*
 * Finds the nearest colour in a list by squared RGB distance, and puts an indexed picture's figure
 * onto a fixed list of colours. It does this by rebuilding the picture as an RGBA image plus a
 * figure mask and handing both to mapOntoPalette. Index 0 marks the background: it becomes a fully
 * transparent pixel and a zero in the mask, so only the other pixels are mapped.
 */
#include "image/nearest_colour.h"

#include <cstdint>

#include "image/colour_reduction.h"
#include "image/figure_mask.h"
#include "image/rgba_image.h"

int nearestColourIndex(RgbColor colour, std::span<const RgbColor> colours, int first)
{
    int best = first;
    // Starting at the largest value means the first colour tried always wins, because no real
    // distance (at most 3 × 255²) reaches it.
    int64_t bestDistance = INT64_MAX;
    for (int i = first; i < int(colours.size()); ++i) {
        const int dr = int(colour.red) - colours[size_t(i)].red;
        const int dg = int(colour.green) - colours[size_t(i)].green;
        const int db = int(colour.blue) - colours[size_t(i)].blue;
        // Worked number: colour (10,20,30) against (13,16,30) gives 9 + 16 + 0 = 25; the strict <
        // below keeps the lower number on a tie.
        const int64_t distance = int64_t(dr) * dr + int64_t(dg) * dg + int64_t(db) * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

IndexedImage mapOntoColours(const IndexedImage& picture, std::span<const RgbColor> colours)
{
    // The same mapping as an import onto the current palette, with colour 0 as the
    // background instead of the file's transparency.
    if (!picture.hasPixels() || colours.size() < 2)
        return IndexedImage();
    // Fewer than two colours is refused above, so colours 1.. always holds at least one figure
    // colour.
    RgbaImage shown;
    shown.width = picture.width;
    shown.height = picture.height;
    FigureMask mask;
    shown.pixels.reserve(picture.pixels.size());
    mask.figure.reserve(picture.pixels.size());
    for (uint8_t index : picture.pixels) {
        const RgbColor colour = picture.palette[index];
        shown.pixels.push_back(RgbaPixel{colour.red, colour.green, colour.blue, uint8_t(index == 0 ? 0 : 255)});
        mask.figure.push_back(index == 0 ? 0 : 1);
        mask.figurePixels += index == 0 ? 0 : 1;
    }
    return std::move(mapOntoPalette(shown, mask, colours, false).picture);
}
