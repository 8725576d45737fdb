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

RgbColor onSteps(RgbColor colour)
{
    return RgbColor(nearestWidenedStep(colour.red), nearestWidenedStep(colour.green),
                    nearestWidenedStep(colour.blue));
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
        const RgbaPixel colour{widenedStep(uint8_t(c + 5)), widenedStep(uint8_t(31 - c)),
                               widenedStep(uint8_t(c * 3 % 32)), 255};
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
    EXPECT_EQ(out.palette[0], RgbColor(247, 0, 247)) << "the background's own colour, on the nearest steps";
    const uint8_t red = out.pixel(1, 1);
    const uint8_t blue = out.pixel(16, 8);
    EXPECT_NE(red, blue);
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 17; ++x)
            ASSERT_EQ(out.pixel(x, y), x < 9 ? red : blue) << x << "," << y;
    // The cluster means are (200, 40, 40) and (40, 60, 200) give or take a value; the
    // nearest steps are 197 or 206, 41, 41 and 41, 57 or 66, 197 or 206.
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
        if (picture.pixels[i].alpha == 255)
            ASSERT_EQ(kept.picture.palette[kept.picture.pixels[i]], rgbOf(picture.pixels[i])) << "pixel " << i;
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

} // namespace
