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

// A figure whose colours, each as the game stores it, are no more than it may have
// keeps them all: the picture's own colours, as an import as in the file takes them.
// False when there are more.
bool keepOwnColours(const RgbaImage& picture, const FigureMask& mask, int figureColours, QuantisedFigure& out)
{
    out.indices.assign(picture.pixels.size(), 0);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (!mask.isFigure(i))
            continue;
        const RgbaPixel& pixel = picture.pixels[i];
        const RgbColor colour = nearestGameColour(RgbColor(pixel.red, pixel.green, pixel.blue));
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

bool quantise(const RgbaImage& picture, const FigureMask& mask, int maxColours, QuantisedFigure& out)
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
    liq_set_dithering_level(result.get(), 0.0f);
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
        // Posterised to 5 bits, each channel's top five bits are its step.
        out.colours.push_back(nearestGameColour(RgbColor(entry.r, entry.g, entry.b)));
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
            const RgbColor mean(nearestShownStep(sum[0] / sum[3]), nearestShownStep(sum[1] / sum[3]),
                                nearestShownStep(sum[2] / sum[3]));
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

// The squared error of the histogram's colours on their nearest colours.
double histogramError(const ColourHistogram& histogram, const std::vector<RgbColor>& colours,
                      const std::vector<uint8_t>& nearest)
{
    double sum = 0.0;
    for (size_t k = 0; k < histogram.keys.size(); ++k) {
        const RgbColor colour = RgbColor::fromArgb(histogram.keys[k]);
        const RgbColor& chosen = colours[nearest[k]];
        const double dr = colour.red - chosen.red;
        const double dg = colour.green - chosen.green;
        const double db = colour.blue - chosen.blue;
        sum += (dr * dr + dg * dg + db * db) * histogram.counts[k];
    }
    return sum;
}

// A box of the median cut: histogram entries, and their squared error around their mean.
struct ColourBox {
    std::vector<size_t> members;
    double error = 0.0;
};

double channelOf(uint32_t key, int channel)
{
    return double((key >> (16 - 8 * channel)) & 0xFF);
}

// The box's squared error around its mean, and each channel's share of it.
std::array<double, 3> boxErrors(const ColourHistogram& histogram, const ColourBox& box)
{
    std::array<double, 3> errors{};
    for (int c = 0; c < 3; ++c) {
        double count = 0.0, sum = 0.0, squares = 0.0;
        for (size_t k : box.members) {
            const double value = channelOf(histogram.keys[k], c);
            count += histogram.counts[k];
            sum += value * histogram.counts[k];
            squares += value * value * histogram.counts[k];
        }
        errors[size_t(c)] = count > 0 ? squares - sum * sum / count : 0.0;
    }
    return errors;
}

ColourBox boxOf(const ColourHistogram& histogram, std::vector<size_t> members)
{
    ColourBox box;
    box.members = std::move(members);
    const std::array<double, 3> errors = boxErrors(histogram, box);
    box.error = errors[0] + errors[1] + errors[2];
    return box;
}

// Splits a box along its channel of the largest error where the two halves' error in
// that channel is least. False when the box holds one colour.
bool splitBox(const ColourHistogram& histogram, const ColourBox& box, ColourBox& low, ColourBox& high)
{
    if (box.members.size() < 2)
        return false;
    const std::array<double, 3> errors = boxErrors(histogram, box);
    const int channel = int(std::max_element(errors.begin(), errors.end()) - errors.begin());
    std::vector<size_t> sorted = box.members;
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
        return channelOf(histogram.keys[a], channel) < channelOf(histogram.keys[b], channel);
    });
    double totalCount = 0.0, totalSum = 0.0, totalSquares = 0.0;
    for (size_t k : sorted) {
        const double value = channelOf(histogram.keys[k], channel);
        totalCount += histogram.counts[k];
        totalSum += value * histogram.counts[k];
        totalSquares += value * value * histogram.counts[k];
    }
    double count = 0.0, sum = 0.0, squares = 0.0;
    double bestError = -1.0;
    size_t bestSplit = 0;
    for (size_t i = 0; i + 1 < sorted.size(); ++i) {
        const double value = channelOf(histogram.keys[sorted[i]], channel);
        count += histogram.counts[sorted[i]];
        sum += value * histogram.counts[sorted[i]];
        squares += value * value * histogram.counts[sorted[i]];
        if (value == channelOf(histogram.keys[sorted[i + 1]], channel))
            continue; // equal values stay in one half
        const double restCount = totalCount - count;
        const double error = (squares - sum * sum / count) +
                             (totalSquares - squares - (totalSum - sum) * (totalSum - sum) / restCount);
        if (bestError < 0 || error < bestError) {
            bestError = error;
            bestSplit = i + 1;
        }
    }
    if (bestSplit == 0) // one value in that channel: any cut of the sorted list
        bestSplit = sorted.size() / 2;
    low = boxOf(histogram, std::vector<size_t>(sorted.begin(), sorted.begin() + long(bestSplit)));
    high = boxOf(histogram, std::vector<size_t>(sorted.begin() + long(bestSplit), sorted.end()));
    return true;
}

// A second choice of colours beside libimagequant's: a median cut of the figure's
// colours, each time the box of the largest error split where it gains most, each
// box's mean on the steps.
std::vector<RgbColor> medianCutColours(const ColourHistogram& histogram, int count)
{
    std::vector<size_t> all(histogram.keys.size());
    for (size_t k = 0; k < all.size(); ++k)
        all[k] = k;
    std::vector<ColourBox> boxes{boxOf(histogram, std::move(all))};
    while (int(boxes.size()) < count) {
        auto largest = std::max_element(boxes.begin(), boxes.end(),
                                        [](const ColourBox& a, const ColourBox& b) { return a.error < b.error; });
        ColourBox low, high;
        if (largest->error <= 0.0 || !splitBox(histogram, *largest, low, high))
            break;
        *largest = std::move(low);
        boxes.push_back(std::move(high));
    }
    std::vector<RgbColor> colours;
    for (const ColourBox& box : boxes) {
        std::array<double, 4> sum{};
        for (size_t k : box.members) {
            for (int c = 0; c < 3; ++c)
                sum[size_t(c)] += channelOf(histogram.keys[k], c) * histogram.counts[k];
            sum[3] += histogram.counts[k];
        }
        colours.push_back(RgbColor(nearestShownStep(sum[0] / sum[3]), nearestShownStep(sum[1] / sum[3]),
                                   nearestShownStep(sum[2] / sum[3])));
    }
    return colours;
}

// Brings libimagequant's colours to the means of their pixels on the steps, does the
// same from a median cut, and keeps whichever of the two comes closer to the figure.
void refine(const RgbaImage& picture, const FigureMask& mask, int figureColours, QuantisedFigure& figure)
{
    const ColourHistogram histogram = histogramOf(picture, mask);
    std::vector<uint8_t> nearest = refineOnSteps(histogram, figure.colours);
    std::vector<RgbColor> cut = medianCutColours(histogram, figureColours);
    const std::vector<uint8_t> cutNearest = refineOnSteps(histogram, cut);
    if (histogramError(histogram, cut, cutNearest) < histogramError(histogram, figure.colours, nearest)) {
        figure.colours = std::move(cut);
        nearest = cutNearest;
    }
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (mask.isFigure(i))
            figure.indices[i] = nearest[histogram.indexOf(picture.pixels[i])];
    }
}

// Maps the figure onto its chosen colours with error diffusion, as mapOntoPalette
// dithers: each pixel mixes only colours near its own.
bool ditherOnto(const RgbaImage& picture, const FigureMask& mask, QuantisedFigure& figure)
{
    std::vector<RgbColor> palette{nearestGameColour(mask.background)};
    palette.insert(palette.end(), figure.colours.begin(), figure.colours.end());
    const ColourReduction mapped = mapOntoPalette(picture, mask, palette, true);
    if (!mapped.ok)
        return false;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (mask.isFigure(i))
            figure.indices[i] = uint8_t(mapped.picture.pixels[i] - 1);
    }
    return true;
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
    out.SetPaletteEntry(0, nearestGameColour(mask.background));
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
            if (!quantise(picture, mask, colours, figure))
                return ColourReduction();
            refine(picture, mask, colours - 1, figure);
            if (dither && !ditherOnto(picture, mask, figure))
                return ColourReduction();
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
