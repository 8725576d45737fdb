#include <libimagequant.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

#include "image/colour_reduction.h"
#include "image/figure_fit.h"
#include "image/figure_mask.h"
#include "image/game_colour.h"
#include "image/nearest_colour.h"

namespace {

// libimagequant's settings. Speed 1 is its most thorough search; at the 128x128
// pictures the game shows it stays within a few milliseconds. Quality 0-100: any
// result is taken, the best the colour count allows is aimed at.
constexpr int quantiserSpeed = 1;
constexpr int posterisedBits = 3; // 8 - 3 = 5 bits per channel, the game's steps
constexpr int largestRefinementRounds = 16;

struct AttrDeleter {
    void operator()(liq_attr* attr) const { liq_attr_destroy(attr); }
};
struct ImageDeleter {
    void operator()(liq_image* image) const { liq_image_destroy(image); }
};
struct ResultDeleter {
    void operator()(liq_result* result) const { liq_result_destroy(result); }
};

// The nearest colour on the steps, each channel at its nearest widened step.
RgbColor onSteps(RgbColor colour)
{
    return RgbColor(nearestWidenedStep(colour.red), nearestWidenedStep(colour.green), nearestWidenedStep(colour.blue));
}

// The widened step nearest to a mean channel value (a tie to the lower step).
uint8_t nearestStepValue(double mean)
{
    const int below = std::clamp(int(mean * 31.0 / 255.0), 0, 31);
    const int above = std::min(below + 1, 31);
    const double belowDistance = mean - widenedStep(uint8_t(below));
    const double aboveDistance = widenedStep(uint8_t(above)) - mean;
    return widenedStep(uint8_t(std::abs(aboveDistance) < std::abs(belowDistance) ? above : below));
}

// What libimagequant is given: the figure opaque, the background fully transparent,
// so that all of it counts as one colour, the one fixed transparent palette entry.
std::vector<liq_color> quantiserInput(const RgbaImage& picture, const FigureMask& mask)
{
    std::vector<liq_color> input(picture.pixels.size(), liq_color{0, 0, 0, 0});
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (mask.isFigure(i)) {
            const RgbaPixel& pixel = picture.pixels[i];
            input[i] = liq_color{pixel.red, pixel.green, pixel.blue, 255};
        }
    }
    return input;
}

// The figure's colours as libimagequant chose them and where it put each pixel.
struct QuantisedFigure {
    std::vector<RgbColor> colours;  // figure colours, on the steps
    std::vector<uint8_t> indices;   // per pixel, into `colours`; background pixels 0
};

// A figure whose colours, each on its nearest step, are no more than it may have
// keeps them all: no choice of colours comes closer. False when there are more.
bool keepOwnColours(const RgbaImage& picture, const FigureMask& mask, int figureColours, QuantisedFigure& out)
{
    out.indices.assign(picture.pixels.size(), 0);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (!mask.isFigure(i))
            continue;
        const RgbaPixel& pixel = picture.pixels[i];
        const RgbColor colour = onSteps(RgbColor(pixel.red, pixel.green, pixel.blue));
        auto known = std::find(out.colours.begin(), out.colours.end(), colour);
        if (known == out.colours.end()) {
            if (int(out.colours.size()) == figureColours)
                return false;
            known = out.colours.insert(out.colours.end(), colour);
        }
        out.indices[i] = uint8_t(known - out.colours.begin());
    }
    return true;
}

bool quantise(const RgbaImage& picture, const FigureMask& mask, int maxColours, bool dither, QuantisedFigure& out)
{
    std::unique_ptr<liq_attr, AttrDeleter> attr(liq_attr_create());
    if (!attr)
        return false;
    liq_set_max_colors(attr.get(), maxColours);
    liq_set_speed(attr.get(), quantiserSpeed);
    liq_set_quality(attr.get(), 0, 100);
    liq_set_min_posterization(attr.get(), posterisedBits);
    const std::vector<liq_color> input = quantiserInput(picture, mask);
    std::unique_ptr<liq_image, ImageDeleter> image(
        liq_image_create_rgba(attr.get(), input.data(), picture.width, picture.height, 0));
    if (!image)
        return false;
    // Colour 0 is reserved for the background, so the figure has maxColours - 1.
    liq_image_add_fixed_color(image.get(), liq_color{0, 0, 0, 0});
    liq_result* quantised = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &quantised) != LIQ_OK)
        return false;
    std::unique_ptr<liq_result, ResultDeleter> result(quantised);
    liq_set_dithering_level(result.get(), dither ? 1.0f : 0.0f);
    std::vector<uint8_t> remapped(input.size());
    if (liq_write_remapped_image(result.get(), image.get(), remapped.data(), remapped.size()) != LIQ_OK)
        return false;
    // Remapping may refine the palette, so it is read afterwards.
    const liq_palette* palette = liq_get_palette(result.get());
    std::array<int, 256> figureIndex{};
    figureIndex.fill(-1);
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color& entry = palette->entries[i];
        if (entry.a < FigureMask::opaqueFrom)
            continue;
        figureIndex[i] = int(out.colours.size());
        out.colours.push_back(onSteps(RgbColor(entry.r, entry.g, entry.b)));
    }
    if (out.colours.empty())
        return false;
    out.indices.assign(input.size(), 0);
    for (size_t i = 0; i < input.size(); ++i) {
        if (!mask.isFigure(i))
            continue;
        int index = figureIndex[remapped[i]];
        if (index < 0) { // never expected: a figure pixel on the transparent entry
            const RgbaPixel& pixel = picture.pixels[i];
            index = nearestColourIndex(RgbColor(pixel.red, pixel.green, pixel.blue), out.colours, 0);
        }
        out.indices[i] = uint8_t(index);
    }
    return true;
}

// The figure's distinct colours with how many pixels have each, in a sorted table, so
// that the k-means rounds below visit each colour once.
struct ColourHistogram {
    std::vector<uint32_t> keys; // 0xRRGGBB, ascending
    std::vector<uint32_t> counts;

    static uint32_t keyOf(const RgbaPixel& pixel)
    {
        return uint32_t(pixel.red) << 16 | uint32_t(pixel.green) << 8 | pixel.blue;
    }
    size_t indexOf(const RgbaPixel& pixel) const
    {
        return size_t(std::lower_bound(keys.begin(), keys.end(), keyOf(pixel)) - keys.begin());
    }
};

ColourHistogram histogramOf(const RgbaImage& picture, const FigureMask& mask)
{
    std::vector<uint32_t> all;
    all.reserve(mask.figurePixels);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (mask.isFigure(i))
            all.push_back(ColourHistogram::keyOf(picture.pixels[i]));
    }
    std::sort(all.begin(), all.end());
    ColourHistogram histogram;
    for (uint32_t key : all) {
        if (histogram.keys.empty() || histogram.keys.back() != key) {
            histogram.keys.push_back(key);
            histogram.counts.push_back(0);
        }
        ++histogram.counts.back();
    }
    return histogram;
}

// Moves each colour to the steps nearest the mean of the pixels nearest to it, and
// again, until nothing moves (Lloyd's k-means on the steps). The squared error is
// separable by channel, so the nearest step to a channel's mean is the best value on
// the steps for those pixels: no round makes the error larger. Colours no pixel is
// nearest to keep their place; they drop out when the palette is numbered.
std::vector<uint8_t> refineOnSteps(const ColourHistogram& histogram, std::vector<RgbColor>& colours)
{
    std::vector<uint8_t> nearest(histogram.keys.size(), 0);
    for (int round = 0; round < largestRefinementRounds; ++round) {
        std::vector<std::array<double, 4>> sums(colours.size(), std::array<double, 4>{});
        for (size_t k = 0; k < histogram.keys.size(); ++k) {
            const RgbColor colour = RgbColor::fromArgb(histogram.keys[k]);
            const int index = nearestColourIndex(colour, colours, 0);
            nearest[k] = uint8_t(index);
            const double count = histogram.counts[k];
            std::array<double, 4>& sum = sums[size_t(index)];
            sum[0] += colour.red * count;
            sum[1] += colour.green * count;
            sum[2] += colour.blue * count;
            sum[3] += count;
        }
        bool moved = false;
        for (size_t c = 0; c < colours.size(); ++c) {
            const std::array<double, 4>& sum = sums[c];
            if (sum[3] == 0)
                continue;
            const RgbColor mean(nearestStepValue(sum[0] / sum[3]), nearestStepValue(sum[1] / sum[3]),
                                nearestStepValue(sum[2] / sum[3]));
            moved = moved || !(mean == colours[c]);
            colours[c] = mean;
        }
        if (!moved)
            break;
    }
    for (size_t k = 0; k < histogram.keys.size(); ++k)
        nearest[k] = uint8_t(nearestColourIndex(RgbColor::fromArgb(histogram.keys[k]), colours, 0));
    return nearest;
}

void refine(const RgbaImage& picture, const FigureMask& mask, QuantisedFigure& figure)
{
    const ColourHistogram histogram = histogramOf(picture, mask);
    const std::vector<uint8_t> nearest = refineOnSteps(histogram, figure.colours);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (mask.isFigure(i))
            figure.indices[i] = nearest[histogram.indexOf(picture.pixels[i])];
    }
}

// The number of a figure colour: the entry after colour 0 that holds it already, or
// the next entry.
int figureNumber(IndexedImage& out, RgbColor colour)
{
    for (int i = 1; i < out.colorCount; ++i) {
        if (out.palette[size_t(i)] == colour)
            return i;
    }
    const int next = out.colorCount;
    out.SetPaletteEntry(uint8_t(next), colour);
    return next;
}

// The indexed picture: colour 0 the background's colour on the steps, then the figure
// colours numbered in order of first appearance; equal colours share a number.
void numberColours(const FigureMask& mask, const QuantisedFigure& figure, IndexedImage& out)
{
    out.SetPaletteEntry(0, onSteps(mask.background));
    out.colorCount = 1;
    std::array<int, 256> number{};
    number.fill(-1);
    for (size_t i = 0; i < figure.indices.size(); ++i) {
        if (!mask.isFigure(i))
            continue;
        int& assigned = number[figure.indices[i]];
        if (assigned < 0)
            assigned = figureNumber(out, figure.colours[figure.indices[i]]);
        out.pixels[i] = uint8_t(assigned);
    }
}

} // namespace

ColourReduction reduceColours(const RgbaImage& picture, int maxColours, bool dither)
{
    ColourReduction result;
    try {
        const FigureMask mask = separateFigure(picture);
        IndexedImage& out = result.picture;
        out.width = picture.width;
        out.height = picture.height;
        out.pixels.assign(picture.pixels.size(), 0);
        const int colours = std::clamp(maxColours, 2, 256);
        QuantisedFigure figure;
        if (mask.figurePixels > 0 && !keepOwnColours(picture, mask, colours - 1, figure)) {
            figure = QuantisedFigure();
            if (!quantise(picture, mask, colours, dither, figure))
                return ColourReduction();
            if (!dither)
                refine(picture, mask, figure);
        }
        numberColours(mask, figure, out);
        result.coloursUsed = coloursInUse(out);
        result.meanSquaredError = figureMeanSquaredError(picture, mask, out);
        result.ok = true;
    } catch (const std::bad_alloc&) {
        result = ColourReduction();
    }
    return result;
}
