// Reducing a picture to a game entry's colours and mapping it onto a palette, on small
// pictures whose right answer is known: where the background is, that no figure pixel
// becomes colour 0, which colours two clusters get, what a picture of exactly 20
// colours keeps, and what dithering does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include <libimagequant.h>

#include <cmath>

#include "image/colour_reduction.h"
#include "image/game_colour.h"

namespace {

constexpr RgbaPixel clear{0, 0, 0, 0};

RgbaImage filled(int width, int height, RgbaPixel colour)
{
    RgbaImage picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(size_t(width) * size_t(height), colour);
    return picture;
}

RgbColor rgbOf(const RgbaPixel& pixel)
{
    return RgbColor(pixel.red, pixel.green, pixel.blue);
}

// A colour as the game stores and shows it: each channel's step s as s x 8.
RgbColor onSteps(RgbColor colour)
{
    return nearestGameColour(colour);
}

// A red cluster on the left and a blue one on the right, each colour a few values off
// its centre, inside a one-pixel frame of an opaque magenta background.
RgbaImage twoClusters()
{
    RgbaImage picture = filled(18, 10, RgbaPixel{248, 0, 248, 255});
    for (int y = 1; y < 9; ++y) {
        for (int x = 1; x < 17; ++x) {
            const int wobble = (x * 3 + y * 5) % 7 - 3;
            picture.pixel(x, y) = x < 9 ? RgbaPixel{uint8_t(200 + wobble), uint8_t(40 - wobble), 40, 255}
                                        : RgbaPixel{40, uint8_t(60 + wobble), uint8_t(200 - wobble), 255};
        }
    }
    return picture;
}

// Exactly 20 colours, all on the game's steps, in 2x2 blocks after a transparent first
// row, so a reduction to 20 or more keeps every one of them exactly.
RgbaImage twentyColours()
{
    RgbaImage picture = filled(40, 3, clear);
    for (int c = 0; c < 20; ++c) {
        const RgbaPixel colour{uint8_t((c + 5) * 8), uint8_t((31 - c) * 8), uint8_t(c * 3 % 32 * 8), 255};
        for (int y = 1; y < 3; ++y)
            for (int x = 2 * c; x < 2 * c + 2; ++x)
                picture.pixel(x, y) = colour;
    }
    return picture;
}

// A green disc whose edge fades out: alpha 255 inside, then 200, 128, 127 and 40
// rings, then fully clear; a file's transparent pixels often keep some colour.
RgbaImage softEdges()
{
    RgbaImage picture = filled(21, 21, RgbaPixel{10, 20, 30, 0});
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 21; ++x) {
            const int ring = std::max(std::abs(x - 10), std::abs(y - 10));
            const uint8_t alpha = ring <= 5 ? 255 : ring == 6 ? 200 : ring == 7 ? 128 : ring == 8 ? 127 : ring == 9 ? 40 : 0;
            if (alpha > 0)
                picture.pixel(x, y) = RgbaPixel{uint8_t(30 + 8 * ring), uint8_t(220 - 10 * ring), 60, alpha};
        }
    }
    return picture;
}

// An opaque picture on a sky-blue background whose colour recurs inside the figure;
// the figure also has a colour one step off the background's.
RgbaImage colouredBackground()
{
    const RgbaPixel sky{96, 160, 208, 255};
    RgbaImage picture = filled(12, 12, sky);
    for (int y = 3; y < 9; ++y)
        for (int x = 3; x < 9; ++x)
            picture.pixel(x, y) = RgbaPixel{uint8_t(120 + 10 * x), 60, uint8_t(20 * y), 255};
    picture.pixel(5, 5) = sky;
    picture.pixel(6, 6) = RgbaPixel{97, 160, 208, 255};
    return picture;
}

// Which pixels the rules make background: transparent ones, else the top-left colour.
std::vector<bool> expectedBackground(const RgbaImage& picture)
{
    const bool transparent = std::any_of(picture.pixels.begin(), picture.pixels.end(),
                                         [](const RgbaPixel& pixel) { return pixel.alpha < 128; });
    std::vector<bool> background;
    for (const RgbaPixel& pixel : picture.pixels)
        background.push_back(transparent ? pixel.alpha < 128 : rgbOf(pixel) == rgbOf(picture.pixels.front()));
    return background;
}

std::vector<RgbColor> sixteenColourPalette()
{
    std::vector<RgbColor> palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back(RgbColor(uint8_t(16 * i), uint8_t(248 - 16 * i), uint8_t(i % 2 ? 200 : 40)));
    return palette;
}

struct FitCase {
    const char* name;
    std::function<RgbaImage()> picture;
    bool mapped;
    bool dither;
    int maxColours;
};

void PrintTo(const FitCase& fit, std::ostream* out)
{
    *out << fit.name;
}

ColourReduction fit(const FitCase& fitCase, const RgbaImage& picture)
{
    if (!fitCase.mapped)
        return reduceColours(picture, fitCase.maxColours, fitCase.dither);
    std::vector<RgbColor> palette = sixteenColourPalette();
    palette.resize(size_t(fitCase.maxColours));
    return mapOntoPalette(picture, palette, fitCase.dither);
}

class EveryFit : public testing::TestWithParam<FitCase> {};

TEST_P(EveryFit, TheBackgroundIsColourZeroAndNoFigurePixelIs)
{
    const RgbaImage picture = GetParam().picture();
    const ColourReduction fitted = fit(GetParam(), picture);
    ASSERT_TRUE(fitted.ok);
    const IndexedImage& out = fitted.picture;
    ASSERT_EQ(out.width, picture.width);
    ASSERT_EQ(out.height, picture.height);
    const std::vector<bool> background = expectedBackground(picture);
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        ASSERT_EQ(out.pixels[i] == 0, background[i]) << "pixel " << i;
    EXPECT_LE(out.colorCount, GetParam().maxColours);
    EXPECT_GE(out.colorCount, 2);
    std::set<uint8_t> used(out.pixels.begin(), out.pixels.end());
    EXPECT_EQ(fitted.coloursUsed, int(used.size()));
    for (uint8_t index : used)
        EXPECT_LT(index, out.colorCount);
    if (GetParam().mapped) {
        const std::vector<RgbColor> palette = sixteenColourPalette();
        EXPECT_EQ(out.colorCount, GetParam().maxColours);
        EXPECT_TRUE(std::equal(out.palette.begin(), out.palette.begin() + out.colorCount, palette.begin()))
            << "the palette stays as it is";
    } else {
        for (int i = 0; i < out.colorCount; ++i)
            EXPECT_EQ(out.palette[size_t(i)], onSteps(out.palette[size_t(i)])) << "colour " << i << " off the steps";
    }
}

const FitCase fitCases[] = {
    {"ReduceTwoClusters", twoClusters, false, false, 16},
    {"ReduceTwentyColoursTo16", twentyColours, false, false, 16},
    {"ReduceTwentyColoursTo8Dithered", twentyColours, false, true, 8},
    {"ReduceSoftEdges", softEdges, false, false, 16},
    {"ReduceColouredBackground", colouredBackground, false, false, 8},
    {"ReduceColouredBackgroundDithered", colouredBackground, false, true, 16},
    {"MapTwoClusters", twoClusters, true, false, 16},
    {"MapTwentyColoursDithered", twentyColours, true, true, 16},
    {"MapSoftEdgesOnEight", softEdges, true, false, 8},
    {"MapColouredBackgroundDithered", colouredBackground, true, true, 8},
};

INSTANTIATE_TEST_SUITE_P(Pictures, EveryFit, testing::ValuesIn(fitCases),
                         [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(ReduceColours, TwoClustersGetAColourEachNearTheirMean)
{
    const RgbaImage picture = twoClusters();
    const ColourReduction reduced = reduceColours(picture, 3, false);
    ASSERT_TRUE(reduced.ok);
    const IndexedImage& out = reduced.picture;
    EXPECT_EQ(out.colorCount, 3);
    EXPECT_EQ(out.palette[0], RgbColor(248, 0, 248)) << "the background's own colour, as the game shows it";
    const uint8_t red = out.pixel(1, 1);
    const uint8_t blue = out.pixel(16, 8);
    EXPECT_NE(red, blue);
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 17; ++x)
            ASSERT_EQ(out.pixel(x, y), x < 9 ? red : blue) << x << "," << y;
    // The cluster means are (200, 40, 40) and (40, 60, 200) give or take a value; the
    // nearest steps are 200, 40, 40 and 40, 56 or 64, 200.
    const RgbColor redColour = out.palette[red];
    const RgbColor blueColour = out.palette[blue];
    EXPECT_LE(std::abs(redColour.red - 200), 5);
    EXPECT_LE(std::abs(redColour.green - 40), 5);
    EXPECT_LE(std::abs(redColour.blue - 40), 5);
    EXPECT_LE(std::abs(blueColour.red - 40), 5);
    EXPECT_LE(std::abs(blueColour.green - 60), 5);
    EXPECT_LE(std::abs(blueColour.blue - 200), 5);
    EXPECT_LT(reduced.meanSquaredError, 12.0);
}

TEST(ReduceColours, TwentyColoursOnTheStepsStayExactWhenTheyFitAndShrinkToTheLimitWhenNot)
{
    const RgbaImage picture = twentyColours();
    const ColourReduction kept = reduceColours(picture, 21, false);
    ASSERT_TRUE(kept.ok);
    EXPECT_EQ(kept.coloursUsed, 21);
    EXPECT_EQ(kept.meanSquaredError, 0.0);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (picture.pixels[i].alpha == 255) {
            ASSERT_EQ(kept.picture.palette[kept.picture.pixels[i]], rgbOf(picture.pixels[i])) << "pixel " << i;
        }
    }
    // Numbered in order of first appearance: the blocks run left to right.
    EXPECT_EQ(kept.picture.pixel(0, 1), 1);
    EXPECT_EQ(kept.picture.pixel(38, 2), 20);

    for (int limit : {16, 8}) {
        const ColourReduction reduced = reduceColours(picture, limit, false);
        ASSERT_TRUE(reduced.ok);
        EXPECT_EQ(reduced.coloursUsed, limit) << limit;
        EXPECT_EQ(reduced.picture.colorCount, limit);
        EXPECT_GT(reduced.meanSquaredError, 0.0);
    }
}

TEST(ReduceColours, SoftEdgesBelowHalfAlphaAreBackgroundTheRestKeepTheirColour)
{
    const RgbaImage picture = softEdges();
    const ColourReduction reduced = reduceColours(picture, 16, false);
    ASSERT_TRUE(reduced.ok);
    const IndexedImage& out = reduced.picture;
    EXPECT_EQ(out.palette[0], onSteps(RgbColor(10, 20, 30))) << "colour 0 is the first clear pixel's colour";
    EXPECT_EQ(out.pixel(10 + 8, 10), 0) << "alpha 127";
    EXPECT_NE(out.pixel(10 + 7, 10), 0) << "alpha 128";
    // Eight rings of one colour each: few enough to be kept, on the nearest steps.
    EXPECT_EQ(out.palette[out.pixel(10 + 7, 10)], onSteps(rgbOf(picture.pixel(17, 10))));
    EXPECT_EQ(out.palette[out.pixel(10, 10)], onSteps(rgbOf(picture.pixel(10, 10))));
}

TEST(ReduceColours, AnOpaquePicturesTopLeftColourIsBackgroundWhereverItIs)
{
    const RgbaImage picture = colouredBackground();
    const ColourReduction reduced = reduceColours(picture, 16, false);
    ASSERT_TRUE(reduced.ok);
    EXPECT_EQ(reduced.picture.pixel(5, 5), 0) << "the background colour inside the figure";
    EXPECT_NE(reduced.picture.pixel(6, 6), 0) << "one value off the background is figure";
    EXPECT_EQ(reduced.picture.palette[0], onSteps(RgbColor(96, 160, 208)));
}

TEST(ReduceColours, APictureOfBackgroundAloneIsAllColourZero)
{
    const ColourReduction reduced = reduceColours(filled(8, 8, RgbaPixel{1, 2, 3, 255}), 16, true);
    ASSERT_TRUE(reduced.ok);
    EXPECT_EQ(reduced.coloursUsed, 1);
    EXPECT_EQ(reduced.picture.colorCount, 1);
    EXPECT_TRUE(std::all_of(reduced.picture.pixels.begin(), reduced.picture.pixels.end(),
                            [](uint8_t index) { return index == 0; }));
}

// A horizontal grey ramp from black to white, one magenta pixel at the top left as
// the background.
RgbaImage greyRamp()
{
    RgbaImage picture = filled(64, 16, clear);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            picture.pixel(x, y) = RgbaPixel{uint8_t(4 * x), uint8_t(4 * x), uint8_t(4 * x), 255};
    picture.pixel(0, 0) = RgbaPixel{255, 0, 255, 255};
    return picture;
}

// How far the mean grey of each 8x8 block lies from the ramp's, averaged over the
// blocks whose grey lies between the darkest and the lightest figure colour: what
// dithering can reach.
double blockMeanError(const RgbaImage& picture, const IndexedImage& fitted)
{
    int darkest = 255;
    int lightest = 0;
    for (int i = 1; i < fitted.colorCount; ++i) {
        darkest = std::min<int>(darkest, fitted.palette[size_t(i)].green);
        lightest = std::max<int>(lightest, fitted.palette[size_t(i)].green);
    }
    double total = 0.0;
    int blocks = 0;
    for (int by = 0; by < picture.height; by += 8) {
        for (int bx = 0; bx < picture.width; bx += 8) {
            double wanted = 0.0;
            double shown = 0.0;
            for (int y = by; y < by + 8; ++y) {
                for (int x = bx; x < bx + 8; ++x) {
                    wanted += picture.pixel(x, y).green / 64.0;
                    shown += fitted.palette[fitted.pixel(x, y)].green / 64.0;
                }
            }
            if (wanted < darkest || wanted > lightest)
                continue;
            total += std::abs(shown - wanted);
            ++blocks;
        }
    }
    return blocks > 0 ? total / blocks : 0.0;
}

TEST(Dithering, KeepsARampsLookWhereFlatColoursBandIt)
{
    const RgbaImage picture = greyRamp();
    const ColourReduction banded = reduceColours(picture, 3, false);
    const ColourReduction dithered = reduceColours(picture, 3, true);
    ASSERT_TRUE(banded.ok && dithered.ok);
    EXPECT_LT(blockMeanError(picture, dithered.picture), blockMeanError(picture, banded.picture) / 2);

    const std::vector<RgbColor> blackAndWhite{RgbColor(255, 0, 255), RgbColor(0, 0, 0), RgbColor(255, 255, 255)};
    const ColourReduction hard = mapOntoPalette(picture, blackAndWhite, false);
    const ColourReduction spread = mapOntoPalette(picture, blackAndWhite, true);
    EXPECT_LT(blockMeanError(picture, spread.picture), blockMeanError(picture, hard.picture) / 4);
    EXPECT_EQ(spread.picture.pixel(0, 0), 0);
    for (size_t i = 1; i < spread.picture.pixels.size(); ++i)
        ASSERT_NE(spread.picture.pixels[i], 0) << "pixel " << i;
}

TEST(MapOntoPalette, TakesTheNearestColourAfterColourZeroAndTheLowerOfTwoAsNear)
{
    RgbaImage picture = filled(4, 1, clear);
    picture.pixel(1, 0) = RgbaPixel{10, 0, 0, 255};  // as near to colour 1 as to colour 2
    picture.pixel(2, 0) = RgbaPixel{20, 0, 0, 255};  // colours 2 and 3 are the same
    picture.pixel(3, 0) = RgbaPixel{99, 99, 99, 255}; // colour 0's own colour, but figure
    const std::vector<RgbColor> palette{RgbColor(99, 99, 99), RgbColor(0, 0, 0), RgbColor(20, 0, 0),
                                        RgbColor(20, 0, 0), RgbColor(110, 100, 90)};
    const ColourReduction mapped = mapOntoPalette(picture, palette, false);
    ASSERT_TRUE(mapped.ok);
    EXPECT_EQ(mapped.picture.pixels, (std::vector<uint8_t>{0, 1, 2, 4}));
    EXPECT_EQ(mapped.picture.colorCount, 5);
    EXPECT_EQ(mapped.coloursUsed, 4);
    // Errors per channel: (10^2 + 0 + 11^2 + 1^2 + 9^2) / (3 figure pixels x 3 channels).
    EXPECT_DOUBLE_EQ(mapped.meanSquaredError, (100.0 + 121.0 + 1.0 + 81.0) / 9.0);
}

// A flat dark area to the right of a bright band whose colour no palette colour
// comes near, so that error diffusion carries a large error into the flat area.
RgbaImage flatAreaBesideABrightBand(RgbaPixel flat)
{
    RgbaImage picture = filled(48, 24, flat);
    picture.pixel(0, 0) = RgbaPixel{255, 0, 255, 255}; // the background, one pixel
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 8; ++x)
            if (x + y > 0)
                picture.pixel(x, y) = RgbaPixel{255, 255, 255, 255};
    return picture;
}

TEST(Dithering, AFlatAreaMixesOnlyTheTwoColoursAroundIt)
{
    const RgbColor darker(24, 24, 24), lighter(40, 40, 40), far(90, 74, 57);
    const std::vector<RgbColor> palette{RgbColor(255, 0, 255), RgbColor(0, 0, 0), darker, lighter, far,
                                        RgbColor(160, 160, 160)};
    const RgbaImage picture = flatAreaBesideABrightBand(RgbaPixel{30, 30, 30, 255});
    const ColourReduction mapped = mapOntoPalette(picture, palette, true);
    ASSERT_TRUE(mapped.ok);
    int darkerCount = 0, lighterCount = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 8; x < picture.width; ++x) {
            const RgbColor shown = palette[mapped.picture.pixel(x, y)];
            ASSERT_TRUE(shown == darker || shown == lighter) << x << "," << y << ": " << int(shown.red);
            darkerCount += shown == darker ? 1 : 0;
            lighterCount += shown == lighter ? 1 : 0;
        }
    }
    EXPECT_GT(darkerCount, lighterCount) << "30 lies nearer to 24 than to 40";
    EXPECT_GT(lighterCount, 0) << "and the mix shows it";
}

// A smooth 40x40 portrait with soft edges: a face of slow gradients, alpha fading out
// over four pixels at its rim, as a painted portrait comes out of a drawing program.
RgbaImage smoothPortrait()
{
    RgbaImage picture = filled(40, 40, clear);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const double d = std::hypot(x - 19.5, (y - 19.5) * 0.9) / 19.0;
            const double alpha = std::clamp((1.0 - d) * 4.0, 0.0, 1.0);
            const double r = 205 - 70 * d + 25 * std::sin(x / 6.0) - 40 * (y > 28 ? (y - 28) / 11.0 : 0);
            const double g = 160 - 60 * d + 18 * std::cos(y / 7.0) + 30 * (y > 28 ? (y - 28) / 11.0 : 0);
            const double b = 130 - 50 * d + 45 * y / 40.0 + 20 * std::sin((x + y) / 9.0);
            picture.pixel(x, y) = RgbaPixel{uint8_t(std::clamp(r, 0.0, 255.0)), uint8_t(std::clamp(g, 0.0, 255.0)),
                                            uint8_t(std::clamp(b, 0.0, 255.0)), uint8_t(std::lround(alpha * 255))};
        }
    }
    return picture;
}

RgbColor onShownSteps(double red, double green, double blue)
{
    const auto step = [](double v) { return uint8_t(std::clamp(int(std::lround(v / 8.0)), 0, 31) * 8); };
    return RgbColor(step(red), step(green), step(blue));
}

// The mean error (root of the mean squared difference per channel) of the figure's
// pixels on their nearest of `colours`.
double meanErrorOn(const RgbaImage& picture, const std::vector<RgbColor>& colours)
{
    double sum = 0.0;
    int pixels = 0;
    for (const RgbaPixel& pixel : picture.pixels) {
        if (pixel.alpha < 128)
            continue;
        double best = 1e18;
        for (const RgbColor& c : colours)
            best = std::min(best, std::pow(pixel.red - c.red, 2) + std::pow(pixel.green - c.green, 2) +
                                      std::pow(pixel.blue - c.blue, 2));
        sum += best;
        ++pixels;
    }
    return std::sqrt(sum / (3.0 * pixels));
}

// libimagequant alone on the figure, its colours put on the game's steps.
std::vector<RgbColor> quantiserColours(const RgbaImage& picture, int count)
{
    std::vector<liq_color> input;
    for (const RgbaPixel& pixel : picture.pixels)
        input.push_back(pixel.alpha < 128 ? liq_color{0, 0, 0, 0} : liq_color{pixel.red, pixel.green, pixel.blue, 255});
    liq_attr* attr = liq_attr_create();
    liq_set_max_colors(attr, count + 1);
    liq_set_speed(attr, 1);
    liq_image* image = liq_image_create_rgba(attr, input.data(), picture.width, picture.height, 0);
    liq_result* result = nullptr;
    std::vector<RgbColor> colours;
    if (liq_image_quantize(image, attr, &result) == LIQ_OK) {
        const liq_palette* palette = liq_get_palette(result);
        for (unsigned i = 0; i < palette->count; ++i)
            if (palette->entries[i].a >= 128)
                colours.push_back(onShownSteps(palette->entries[i].r, palette->entries[i].g, palette->entries[i].b));
        liq_result_destroy(result);
    }
    liq_image_destroy(image);
    liq_attr_destroy(attr);
    return colours;
}

// A plain median cut: the box of the most pixels split at the median of its widest
// channel, each box's mean put on the game's steps.
std::vector<RgbColor> plainMedianCut(const RgbaImage& picture, int count)
{
    std::vector<std::vector<RgbaPixel>> boxes(1);
    for (const RgbaPixel& pixel : picture.pixels)
        if (pixel.alpha >= 128)
            boxes[0].push_back(pixel);
    const auto channel = [](const RgbaPixel& p, int c) { return c == 0 ? p.red : c == 1 ? p.green : p.blue; };
    while (int(boxes.size()) < count) {
        auto box = std::max_element(boxes.begin(), boxes.end(),
                                    [](const auto& a, const auto& b) { return a.size() < b.size(); });
        int widest = 0, widestRange = -1;
        for (int c = 0; c < 3; ++c) {
            const auto [low, high] = std::minmax_element(box->begin(), box->end(), [&](const RgbaPixel& a, const RgbaPixel& b) {
                return channel(a, c) < channel(b, c);
            });
            if (channel(*high, c) - channel(*low, c) > widestRange) {
                widestRange = channel(*high, c) - channel(*low, c);
                widest = c;
            }
        }
        if (widestRange <= 0)
            break;
        std::sort(box->begin(), box->end(),
                  [&](const RgbaPixel& a, const RgbaPixel& b) { return channel(a, widest) < channel(b, widest); });
        std::vector<RgbaPixel> upper(box->begin() + long(box->size() / 2), box->end());
        box->resize(box->size() / 2);
        boxes.push_back(std::move(upper));
    }
    std::vector<RgbColor> colours;
    for (const auto& box : boxes) {
        double r = 0, g = 0, b = 0;
        for (const RgbaPixel& pixel : box) {
            r += pixel.red;
            g += pixel.green;
            b += pixel.blue;
        }
        colours.push_back(onShownSteps(r / double(box.size()), g / double(box.size()), b / double(box.size())));
    }
    return colours;
}

TEST(ReduceColours, ASmoothSoftEdgedPortraitComesWithinAFifthOfTheBestOtherReduction)
{
    const RgbaImage picture = smoothPortrait();
    const ColourReduction reduced = reduceColours(picture, 16, false);
    ASSERT_TRUE(reduced.ok);
    // Measured on the colours as the game stores and shows them, as a saved ROM has them.
    double squares = 0.0;
    int pixels = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const RgbaPixel& pixel = picture.pixels[i];
        if (pixel.alpha < 128)
            continue;
        const RgbColor shown = nearestGameColour(reduced.picture.palette[reduced.picture.pixels[i]]);
        squares += std::pow(pixel.red - shown.red, 2) + std::pow(pixel.green - shown.green, 2) +
                   std::pow(pixel.blue - shown.blue, 2);
        ++pixels;
    }
    const double ours = std::sqrt(squares / (3.0 * pixels));
    EXPECT_NEAR(ours, std::sqrt(reduced.meanSquaredError), 1e-9) << "the error reported is the one shown";
    const double quantiser = meanErrorOn(picture, quantiserColours(picture, 15));
    const double medianCut = meanErrorOn(picture, plainMedianCut(picture, 15));
    EXPECT_LE(ours, 1.2 * std::min(quantiser, medianCut))
        << "ours " << ours << ", libimagequant " << quantiser << ", median cut " << medianCut;
}

} // namespace
