#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

int64_t squaredDistance(const std::array<int, 3>& a, RgbColor b)
{
    const int64_t dr = a[0] - b.red;
    const int64_t dg = a[1] - b.green;
    const int64_t db = a[2] - b.blue;
    return dr * dr + dg * dg + db * db;
}

// The two colours a pixel may mix: the nearest to its own colour, and the partner
// on its other side, the nearest colour such that the pixel's colour lies between the
// two (on the segment joining them, give or take the distance to the nearest or one
// step of 8). A flat area between two colours mixes those two, and a far colour that
// happens to lie beyond a nearer one never appears as specks. No partner (a colour
// at or beyond the palette's edge): the nearest colour alone.
struct DitherPair {
    int nearest = 1;
    int partner = -1;
    double reach = 0.0; // how far from the pixel's colour the carried error may take it
};

constexpr double partnerTolerance = 8.0;

DitherPair ditherPair(const std::array<int, 3>& source, std::span<const RgbColor> palette)
{
    DitherPair pair;
    pair.nearest =
        nearestColourIndex(RgbColor(uint8_t(source[0]), uint8_t(source[1]), uint8_t(source[2])), palette, 1);
    const RgbColor& near = palette[size_t(pair.nearest)];
    const std::array<double, 3> fromNear{double(source[0] - near.red), double(source[1] - near.green),
                                         double(source[2] - near.blue)};
    const double nearDistance = std::sqrt(double(squaredDistance(source, near)));
    const double tolerance = std::max(nearDistance, partnerTolerance);
    int64_t partnerDistance = INT64_MAX;
    for (size_t i = 1; i < palette.size(); ++i) {
        const RgbColor& other = palette[i];
        const std::array<double, 3> along{double(other.red - near.red), double(other.green - near.green),
                                          double(other.blue - near.blue)};
        const double length = along[0] * along[0] + along[1] * along[1] + along[2] * along[2];
        if (length == 0.0)
            continue;
        const double t = (fromNear[0] * along[0] + fromNear[1] * along[1] + fromNear[2] * along[2]) / length;
        if (t <= 0.0 || t >= 1.0)
            continue;
        double offSegment = 0.0;
        for (size_t c = 0; c < 3; ++c)
            offSegment += (fromNear[c] - t * along[c]) * (fromNear[c] - t * along[c]);
        if (std::sqrt(offSegment) > tolerance)
            continue;
        const int64_t distance = squaredDistance(source, other);
        if (distance < partnerDistance) {
            partnerDistance = distance;
            pair.partner = int(i);
        }
    }
    pair.reach = pair.partner >= 0 ? std::sqrt(double(partnerDistance)) : nearDistance;
    return pair;
}

// The pixel's colour with the error carried to it, no farther from the pixel's own
// colour than `reach`: error that the pixel's two colours cannot spend is dropped
// rather than piled up.
std::array<int, 3> wantedColour(const std::array<int, 3>& source, const ChannelErrors& carried, double reach)
{
    std::array<double, 3> offset{carried[0] / 16.0, carried[1] / 16.0, carried[2] / 16.0};
    const double length = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);
    const double scale = length > reach ? reach / length : 1.0;
    std::array<int, 3> wanted{};
    for (size_t c = 0; c < 3; ++c)
        wanted[c] = std::clamp(source[c] + int(std::lround(offset[c] * scale)), 0, 255);
    return wanted;
}

// Of the pixel's two colours, the one nearer to the wanted colour (of two as near,
// the nearest to the pixel's own).
int chosenOfPair(const std::array<int, 3>& wanted, const DitherPair& pair, std::span<const RgbColor> palette)
{
    if (pair.partner < 0)
        return pair.nearest;
    return squaredDistance(wanted, palette[size_t(pair.partner)]) < squaredDistance(wanted, palette[size_t(pair.nearest)])
               ? pair.partner
               : pair.nearest;
}

// Adds weight / 16 of the error to a pixel's carried error.
void carry(ChannelErrors& to, const ChannelErrors& error, int weight)
{
    for (size_t c = 0; c < 3; ++c)
        to[c] += error[c] * weight;
}

// Floyd-Steinberg error diffusion, each row in the direction opposite to the one
// before, so the carried error leaves no diagonal drift. A pixel takes only the two
// colours around its own (see DitherPair). Only figure pixels take and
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
            const std::array<int, 3> source{pixel.red, pixel.green, pixel.blue};
            const DitherPair pair = ditherPair(source, palette);
            const std::array<int, 3> wanted = wantedColour(source, thisRow[size_t(x) + 1], pair.reach);
            const int chosen = chosenOfPair(wanted, pair, palette);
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
