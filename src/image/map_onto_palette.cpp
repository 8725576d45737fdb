#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "image/colour_reduction.h"
#include "image/figure_fit.h"
#include "image/figure_mask.h"
#include "image/nearest_colour.h"

namespace {

void mapNearest(const RgbaImage& picture, const FigureMask& mask, std::span<const RgbColor> palette,
                IndexedImage& out)
{
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (!mask.isFigure(i))
            continue;
        const RgbaPixel& pixel = picture.pixels[i];
        out.pixels[i] = uint8_t(nearestColourIndex(RgbColor(pixel.red, pixel.green, pixel.blue), palette, 1));
    }
}

using ChannelErrors = std::array<int, 3>;

// Adds weight / 16 of the error to a pixel's carried error.
void carry(ChannelErrors& to, const ChannelErrors& error, int weight)
{
    for (size_t c = 0; c < 3; ++c)
        to[c] += error[c] * weight;
}

// Floyd-Steinberg error diffusion, each row in the direction opposite to the one
// before, so the carried error leaves no diagonal drift. Only figure pixels take and
// pass on error: the background is not part of the picture the figure shows. Errors
// are kept in sixteenths of a step, so the weights 7, 3, 5, 1 divide exactly.
void mapDithered(const RgbaImage& picture, const FigureMask& mask, std::span<const RgbColor> palette,
                 IndexedImage& out)
{
    const int width = picture.width;
    // Two rows of carried error with a spare column on each side.
    std::vector<ChannelErrors> thisRow(size_t(width) + 2, ChannelErrors{});
    std::vector<ChannelErrors> nextRow(size_t(width) + 2, ChannelErrors{});
    for (int y = 0; y < picture.height; ++y) {
        const bool leftToRight = y % 2 == 0;
        const int step = leftToRight ? 1 : -1;
        std::fill(nextRow.begin(), nextRow.end(), ChannelErrors{});
        for (int k = 0; k < width; ++k) {
            const int x = leftToRight ? k : width - 1 - k;
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            if (!mask.isFigure(i))
                continue;
            const RgbaPixel& pixel = picture.pixels[i];
            const ChannelErrors& carried = thisRow[size_t(x) + 1];
            const std::array<int, 3> wanted{std::clamp(pixel.red + carried[0] / 16, 0, 255),
                                            std::clamp(pixel.green + carried[1] / 16, 0, 255),
                                            std::clamp(pixel.blue + carried[2] / 16, 0, 255)};
            const int chosen = nearestColourIndex(RgbColor(uint8_t(wanted[0]), uint8_t(wanted[1]), uint8_t(wanted[2])), palette, 1);
            out.pixels[i] = uint8_t(chosen);
            const RgbColor& colour = palette[size_t(chosen)];
            const ChannelErrors error{wanted[0] - colour.red, wanted[1] - colour.green, wanted[2] - colour.blue};
            const int at = x + 1;
            carry(thisRow[size_t(at + step)], error, 7);
            carry(nextRow[size_t(at - step)], error, 3);
            carry(nextRow[size_t(at)], error, 5);
            carry(nextRow[size_t(at + step)], error, 1);
        }
        std::swap(thisRow, nextRow);
    }
}

} // namespace

ColourReduction mapOntoPalette(const RgbaImage& picture, const FigureMask& mask, std::span<const RgbColor> palette,
                               bool dither)
{
    ColourReduction result;
    if (palette.size() < 2 || palette.size() > 256 || mask.figure.size() != picture.pixels.size())
        return result;
    try {
        IndexedImage& out = result.picture;
        out.width = picture.width;
        out.height = picture.height;
        out.pixels.assign(picture.pixels.size(), 0);
        std::copy(palette.begin(), palette.end(), out.palette.begin());
        out.colorCount = int(palette.size());
        if (dither)
            mapDithered(picture, mask, palette, out);
        else
            mapNearest(picture, mask, palette, out);
        result.coloursUsed = coloursInUse(out);
        result.meanSquaredError = figureMeanSquaredError(picture, mask, out);
        result.ok = true;
    } catch (const std::bad_alloc&) {
        result = ColourReduction();
    }
    return result;
}

ColourReduction mapOntoPalette(const RgbaImage& picture, std::span<const RgbColor> palette, bool dither)
{
    try {
        return mapOntoPalette(picture, separateFigure(picture), palette, dither);
    } catch (const std::bad_alloc&) {
        return ColourReduction();
    }
}
