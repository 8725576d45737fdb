/*
 * Each test starts from EditorFixture's sample, whose entries the fixture first checks against the
 * four shape constants. The tests then drive the monster page only through its public calls:
 * entry, size and depth lists, magnification, scrolling, view size, strip and view clicks, sliders
 * and undo. Results are read back from the page's state, from PageControls, from the shown
 * graphic's picture and palette, or from rendered surfaces. Most suites are table-driven through
 * gtest parameters. Many compare a render against a reference render made with one setting off, so
 * only the difference is judged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor_fixture.h"
#include "pages/framework/grid_drawing.h"
#include "pages/document/settings.h"
#include "rom/monsters/monster_set.h"
#include "view_grid_check.h"

// The mechanics every page shares, on the monster page: grid, scrolling, palette
// strip, the three tools, sliders and Transparent.
namespace {

// Entries of the sample set by their shape. Entries 0 and 1 share one stored graphic.
constexpr int small8 = 0;
constexpr int small16 = 2;
constexpr int large8 = 3;
constexpr int large16 = 10;

// Inclusive series from first up to last: every(0, 4, 252) gives the 64 values 0, 4, ..., 252.
// step must be positive for the loop to end, and last need not be hit exactly.
std::vector<int> every(int first, int step, int last)
{
    std::vector<int> values;
    for (int v = first; v <= last; v += step)
        values.push_back(v);
    return values;
}

// Linear search, used to ask whether a view coordinate is one of a case's grid columns or rows.
bool holds(const std::vector<int>& values, int v)
{
    return std::find(values.begin(), values.end(), v) != values.end();
}

class PageMechanicsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        openSample();
        // Each constant is checked for colour count and size. A fatal assert in SetUp stops the
        // test before its body runs, so wrong sample data cannot show up later as wrong geometry.
        ASSERT_EQ(monsters().graphic(small8).colourCount(), 8);
        ASSERT_FALSE(monsters().graphic(small8).isLarge());
        ASSERT_EQ(monsters().graphic(small16).colourCount(), 16);
        ASSERT_FALSE(monsters().graphic(small16).isLarge());
        ASSERT_EQ(monsters().graphic(large8).colourCount(), 8);
        ASSERT_TRUE(monsters().graphic(large8).isLarge());
        ASSERT_EQ(monsters().graphic(large16).colourCount(), 16);
        ASSERT_TRUE(monsters().graphic(large16).isLarge());
    }

    MonsterPage& page() { return editor->monsterPage(); }
    MonsterSet& monsters() { return editor->data().monsters(); }
    // Looked up again on every call through currentEntry, so after selectEntry, selectSize or undo
    // it names the graphic now shown. A reference kept from an earlier call still names the
    // graphic it was taken from.
    MonsterGraphic& shown() { return monsters().graphic(page().currentEntry()); }

    // What the window shows after an operation. It renders before it reads the
    // controls, but the record must be right without that: render only draws.
    PageControls shownControls() { return page().controls(); }
    void selectColour(int index)
    {
        // Cell width in strip points. If the strip is 288 wide, as PaletteStrip asserts, 16
        // colours give 18, and index 3 is clicked at x 3 * 18 + 9 = 63. y 10 lies inside the
        // strip's 30 rows.
        const int cell = EditorPage::stripWidth / shown().colourCount();
        page().clickStrip(index * cell + cell / 2, 10);
        // An ASSERT inside a helper only returns from the helper. The failure is still recorded,
        // but the calling test goes on.
        ASSERT_EQ(page().selectedColor(), index);
    }
    // Every pixel of the shown picture set to one index, stored like an edit would.
    void fillPicture(uint8_t index)
    {
        // The same size, depth and colours, so taking it changes only the pixels.
        const int side = shown().isLarge() ? 128 : 64;
        // Only the side is given here. The loop below sets palette entries 0 to colourCount - 1
        // from the shown graphic.
        IndexedImage filled;
        filled.Create(side, side);
        for (int i = 0; i < shown().colourCount(); ++i)
            filled.SetPaletteEntry(uint8_t(i), shown().paletteColour(i));
        std::fill(filled.pixels.begin(), filled.pixels.end(), index);
        // importImage reports success, and the test must not go on with the old pixels if the
        // picture is refused.
        ASSERT_TRUE(shown().importImage(filled));
    }
    // Press and release at one point with no drag between, so the tool acts on one picture pixel
    // only.
    void click(int viewX, int viewY)
    {
        page().pressView(viewX, viewY);
        page().releaseView();
    }
};

// ---- grid ---------------------------------------------------------------------

struct GridCase {
    const char* name;
    int kind; // 1 pixel grid, 2 tile grid
    // 64 for small entries, 128 for large; PageGrid picks small16 or large16 from it.
    int pictureSide;
    // View pixels per picture pixel.
    int magnification;
    // Scroll position in picture pixels. When drawing directly, only the tile grid is given it.
    int scrollX;
    int scrollY;
    // View x of every expected vertical line, up to the extent.
    std::vector<int> columns;
    // View y of every expected horizontal line.
    std::vector<int> rows;
};

// The grid's points: every listed column and row, as far as the drawn picture reaches.
std::function<bool(int, int)> gridPoints(const GridCase& c)
{
    // How far the drawn picture reaches in view pixels, capped at the view. 64 at x3 reaches 192,
    // while 128 at x4 would reach 512 and is cut to viewSize.
    const int extent = std::min(c.magnification * c.pictureSide, EditorPage::viewSize);
    // c is captured by value, so the returned predicate does not depend on the caller's case. Both
    // tests use <= extent, so a line exactly on the picture's far edge, such as 192 at x3, is part
    // of the grid.
    return [c, extent](int x, int y) {
        return (holds(c.columns, x) && y <= extent && x <= extent) || (holds(c.rows, y) && x <= extent && y <= extent);
    };
}

// T is eight picture pixels times the magnification across the cases (24 at x3, 32 at x4, 40 at
// x5).
std::vector<int> tileColumnsAfterScroll5()
{
    // T = 24, offX = 15: k - 15 for k = 24 .. 240, and for k = 0 the replacement
    // 24 - (256 mod 24) - 15 + 256 = 249.
    std::vector<int> columns = every(9, 24, 225);
    // The wrapped-round line goes last. holds ignores order, and columns.front() stays 9 for the
    // colour check in GridDrawing.
    columns.push_back(249);
    return columns;
}

std::vector<int> tileLinesAtScroll13()
{
    // T = 40, offset 5 * (13 mod 8) = 25; k = 0 is replaced by 40 - 16 - 25 + 256 =
    // 255, which is the picture's right edge (pixel 64 seen from 13 at x5).
    std::vector<int> lines = every(15, 40, 215);
    // Used for both columns and rows because the case scrolls 13 on both axes.
    lines.push_back(255);
    return lines;
}

// Each case feeds GridDrawing, which calls the drawing functions directly, and PageGrid, which
// gets the same picture through the page. PixelSmallAt3 shows the cut-off: 64 x 3 = 192, so lines
// run 0, 3, ..., 192 and stop there although the view is wider.
const GridCase gridCases[] = {
    {"PixelSmallAt4", 1, 64, 4, 0, 0, every(0, 4, 252), every(0, 4, 252)},
    {"PixelLargeAt2", 1, 128, 2, 0, 0, every(0, 2, 254), every(0, 2, 254)},
    {"PixelSmallAt3StopsAtThePicture", 1, 64, 3, 0, 0, every(0, 3, 192), every(0, 3, 192)},
    {"TileLargeAt3ScrolledRight5", 2, 128, 3, 5, 0, tileColumnsAfterScroll5(), every(0, 24, 240)},
    // T = 32 divides 256: the replacement row for k = 0 (276) lies below the view.
    {"TileLargeAt4ScrolledDown3", 2, 128, 4, 0, 3, every(0, 32, 224), every(20, 32, 244)},
    {"TileSmallAt5Scrolled13", 2, 64, 5, 13, 13, tileLinesAtScroll13(), tileLinesAtScroll13()},
    {"TileSmallAt2StopsAtThePicture", 2, 64, 2, 0, 0, every(0, 16, 128), every(0, 16, 128)},
};

// Parameterized suite without the page fixture; it only needs surfaces.
class GridDrawing : public testing::TestWithParam<GridCase> {};

TEST_P(GridDrawing, PutsGreyPointsExactlyOnTheBoundaries)
{
    const GridCase& c = GetParam();
    // A uniform opaque backdrop, so any point the grid draws differs from it.
    const Surface plain(EditorPage::viewSize, EditorPage::viewSize, 0xFF102030u);
    // Passed as the last argument of both drawing calls: the whole view, so no part of it is left
    // out.
    const ViewRect wholeView{0, 0, EditorPage::viewSize, EditorPage::viewSize};
    Surface drawn = plain;
    const int extent = std::min(c.magnification * c.pictureSide, EditorPage::viewSize);
    // Kind 1 draws a line at every picture pixel and takes no scroll. Kind 2 is passed the scroll,
    // so its lines shift with the picture.
    if (c.kind == 1)
        drawPixelGrid(drawn, c.magnification, extent, extent, wholeView);
    else
        drawTileGrid(drawn, c.magnification, c.scrollX, c.scrollY, extent, extent, wholeView);
    expectGridExactly(plain, drawn, gridPoints(c));
    // The grid colour itself is checked once: row 0 of the first listed column must be grey 136,
    // 136, 136.
    EXPECT_EQ(drawn.pixel(c.columns.front(), 0), RgbColor(136, 136, 136).toArgb());
}

INSTANTIATE_TEST_SUITE_P(Cases, GridDrawing, testing::ValuesIn(gridCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same cases through the page's own render, so page scrolling and the grid settings are
// exercised too.
class PageGrid : public PageMechanicsTest, public testing::WithParamInterface<GridCase> {};

TEST_P(PageGrid, RenderDrawsItOverThePictureAtTheScrollPosition)
{
    const GridCase& c = GetParam();
    // The side picks the entry: 128 selects large16 and 64 selects small16.
    page().selectEntry(c.pictureSide == 128 ? large16 : small16);
    page().setMagnification(c.magnification);
    page().scroll(true, ViewScroll::ToPosition, c.scrollX);
    page().scroll(false, ViewScroll::ToPosition, c.scrollY);
    // Each case's scroll must be reachable. For example, 5 on a 128 picture at x3 lies inside that
    // range of 43.
    ASSERT_EQ(page().scrollX(), c.scrollX);
    ASSERT_EQ(page().scrollY(), c.scrollY);
    // 2 is the smallest magnification among the cases, so every case is at or above the minimum
    // and gets its grid.
    editor->settings().gridMinMag = 2;

    // Rendered once with the grid off as the reference, so in the second render only the grid
    // points may differ.
    editor->settings().grid = 0;
    const Surface plain = renderedView(page());
    editor->settings().grid = uint8_t(c.kind);
    expectGridExactly(plain, renderedView(page()), gridPoints(c));
}

INSTANTIATE_TEST_SUITE_P(Cases, PageGrid, testing::ValuesIn(gridCases),
                         [](const auto& info) { return std::string(info.param.name); });

// grid is the settings value (0 off, 1 pixel, 2 tile), minimum goes into gridMinMag, and drawn
// says whether any grid should appear.
struct GridThresholdCase {
    int grid;
    int minimum;
    int magnification;
    bool drawn;
};

class GridThreshold : public PageMechanicsTest, public testing::WithParamInterface<GridThresholdCase> {};

TEST_P(GridThreshold, NoGridBelowTheMinimumMagnification)
{
    const GridThresholdCase& c = GetParam();
    page().selectEntry(large16);
    page().setMagnification(c.magnification);
    editor->settings().grid = 0;
    const Surface plain = renderedView(page());
    editor->settings().grid = uint8_t(c.grid);
    editor->settings().gridMinMag = uint8_t(c.minimum);
    const Surface withSetting = renderedView(page());
    // The whole surface differs from the plain render exactly when a grid is expected.
    EXPECT_EQ(withSetting.pixels != plain.pixels, c.drawn);
    // With no scroll, both grid kinds have a line through view point (0, 0), so that point alone
    // shows whether a grid was drawn.
    EXPECT_EQ(withSetting.pixel(0, 0) == gridColour, c.drawn);
}

// The boundary is inclusive: at the minimum the grid is drawn, one below it not. Grid 0 draws
// nothing, even far above its minimum.
INSTANTIATE_TEST_SUITE_P(Cases, GridThreshold,
                         testing::Values(GridThresholdCase{1, 5, 4, false}, GridThresholdCase{1, 5, 5, true},
                                         GridThresholdCase{2, 5, 4, false}, GridThresholdCase{2, 5, 5, true},
                                         GridThresholdCase{1, 20, 19, false}, GridThresholdCase{0, 2, 20, false}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             // Names such as Grid1Min5At4 keep the parameters readable in the test
                             // output.
                             return "Grid" + std::to_string(c.grid) + "Min" + std::to_string(c.minimum) + "At" +
                                    std::to_string(c.magnification);
                         });

// ---- scrolling ----------------------------------------------------------------

struct ScrollRangeCase {
    int entry;
    int magnification;
    // The picture side less the whole picture pixels the 256-wide view holds, never below 0. That
    // gives 128 - 64 = 64 at x4, 128 - 85 = 43 at x3, 64 - 51 = 13 at x5, 128 - 12 = 116 at x20,
    // and 0 wherever the whole picture fits.
    int expectedMax;
};

class ScrollRange : public PageMechanicsTest, public testing::WithParamInterface<ScrollRangeCase> {};

TEST_P(ScrollRange, IsThePictureLessWhatTheViewHolds)
{
    page().selectEntry(GetParam().entry);
    page().setMagnification(GetParam().magnification);
    // Read from PageControls, the record the window shows, without rendering first.
    const PageControls shown = shownControls();
    EXPECT_EQ(shown.scrollMaxX, GetParam().expectedMax);
    EXPECT_EQ(shown.scrollMaxY, GetParam().expectedMax);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollRange,
                         testing::Values(ScrollRangeCase{large16, 4, 64}, ScrollRangeCase{small16, 4, 0},
                                         ScrollRangeCase{large16, 3, 43}, ScrollRangeCase{large16, 2, 0},
                                         ScrollRangeCase{small16, 5, 13}, ScrollRangeCase{large16, 20, 116}),
                         [](const auto& info) {
                             return "Entry" + std::to_string(info.param.entry) + "At" +
                                    std::to_string(info.param.magnification);
                         });

// At x20 the range is 0 to 116. Each step goes to both axes, and the position argument matters
// only for ToPosition.
TEST_F(PageMechanicsTest, ScrollRequestsStayInsideTheRange)
{
    page().selectEntry(large16);
    page().setMagnification(20);
    // From 1, a page forward reaches 11 and a page back returns to 1. A second page back stops at
    // 0, requests past either end clamp to 0 or 116, and a page forward at 116 stays there.
    const struct {
        ViewScroll request;
        int position;
        int expected;
    } steps[] = {
        {ViewScroll::LineBack, 0, 0},       {ViewScroll::LineForward, 0, 1},   {ViewScroll::PageForward, 0, 11},
        {ViewScroll::PageBack, 0, 1},       {ViewScroll::PageBack, 0, 0},      {ViewScroll::ToPosition, 200, 116},
        {ViewScroll::PageForward, 0, 116},  {ViewScroll::ToPosition, -5, 0},
    };
    for (const auto& step : steps) {
        page().scroll(true, step.request, step.position);
        page().scroll(false, step.request, step.position);
        EXPECT_EQ(page().scrollX(), step.expected);
        EXPECT_EQ(page().scrollY(), step.expected);
    }
}

TEST_F(PageMechanicsTest, ScrollPositionFollowsAShrinkingRange)
{
    page().selectEntry(large16);
    page().setMagnification(20);
    page().scroll(true, ViewScroll::ToPosition, 116);
    page().scroll(false, ViewScroll::ToPosition, 100);

    // At x3 the range shrinks to 43, so both positions, 116 and 100, come down to 43.
    page().setMagnification(3);
    EXPECT_EQ(page().scrollX(), 43);
    EXPECT_EQ(page().scrollY(), 43);
    // At x4 the range grows to 64, yet the position is not put back to where it was before the
    // shrink.
    page().setMagnification(4);
    EXPECT_EQ(page().scrollX(), 43) << "a larger range keeps the position";

    // Size 0 makes the entry small. 64 at x4 fits the view, so the range and both positions become
    // 0.
    page().selectSize(0);
    const PageControls shown = shownControls();
    EXPECT_EQ(shown.scrollMaxX, 0);
    EXPECT_EQ(shown.scrollX, 0);
    EXPECT_EQ(shown.scrollY, 0);
}

struct ShrinkCase {
    const char* name;
    // Applied after the page is scrolled to the far corner; it must leave a small picture shown.
    std::function<void(MonsterPage&)> shrink;
};

class ScrollAfterAShrink : public PageMechanicsTest, public testing::WithParamInterface<ShrinkCase> {};

// Scrolled to the far corner of a large picture, then shown a small one.
TEST_P(ScrollAfterAShrink, StaysInsideTheNewRange)
{
    page().selectEntry(large16);
    page().setMagnification(20);
    page().scroll(true, ViewScroll::ToPosition, 116);
    page().scroll(false, ViewScroll::ToPosition, 116);
    GetParam().shrink(page());
    ASSERT_FALSE(shown().isLarge());

    const PageControls shown = shownControls();
    // At x20 a 64 picture leaves 64 - 12 = 52, so the range and both positions come down from 116
    // to 52.
    EXPECT_EQ(shown.scrollMaxX, 52);
    EXPECT_EQ(shown.scrollX, 52);
    EXPECT_EQ(shown.scrollY, 52);
}

INSTANTIATE_TEST_SUITE_P(Ways, ScrollAfterAShrink,
                         testing::Values(ShrinkCase{"SizeList", [](MonsterPage& p) { p.selectSize(0); }},
                                         ShrinkCase{"AnotherEntry", [](MonsterPage& p) { p.selectEntry(small16); }},
                                         ShrinkCase{"UndoOfALargerSize",
                                                    [](MonsterPage& p) {
                                                        // Starts small, grows to large with size 1, scrolls
                                                        // to the corner of the large range, then undoes back
                                                        // to the small picture, so undo must clamp the
                                                        // scroll too.
                                                        p.selectEntry(small16);
                                                        p.selectSize(1);
                                                        p.scroll(true, ViewScroll::ToPosition, 116);
                                                        p.scroll(false, ViewScroll::ToPosition, 116);
                                                        p.undo();
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageMechanicsTest, MagnificationStaysInItsRangeAndIsRemembered)
{
    const struct {
        int asked;
        int taken;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {13, 13}, {32, 32}, {33, 32}, {-5, 1}};
    for (const auto& c : cases) {
        page().setMagnification(c.asked);
        const PageControls shown = shownControls();
        EXPECT_EQ(shown.magnification, c.taken);
        // The label and the remembered tab1Mag setting both follow the clamped value, not the
        // request.
        EXPECT_EQ(shown.magnificationLabel, "magnification: x" + std::to_string(c.taken));
        EXPECT_EQ(editor->settings().tab1Mag, c.taken);
    }
}

// ---- a larger view, zoom and pan --------------------------------------------------

// Zoom about a view point keeps the picture pixel under it where it was, to a whole
// picture pixel; at the edges the scroll stays inside its range.
TEST_F(PageMechanicsTest, ZoomAboutAPointKeepsThePixelUnderIt)
{
    page().selectEntry(large16); // 128 x 128
    // A 512 x 384 view gives the two axes different ranges.
    page().setViewSize(512, 384);
    const struct {
        int from;
        int to;
        int viewX;
        int viewY;
    } cases[] = {{4, 8, 200, 100}, {8, 4, 200, 100}, {2, 16, 300, 200}, {16, 3, 511, 383}, {5, 32, 0, 0}};
    for (const auto& c : cases) {
        page().setMagnification(c.from);
        // Scroll 20, 10 is set again for every case, before the pixel under the point is read.
        page().scroll(true, ViewScroll::ToPosition, 20);
        page().scroll(false, ViewScroll::ToPosition, 10);
        const int px = page().pictureX(c.viewX);
        const int py = page().pictureY(c.viewY);
        page().zoomAt(c.viewX, c.viewY, c.to);
        EXPECT_EQ(page().magnification(), c.to);
        // The pixel under the point is only compared on an axis whose new scroll lies strictly
        // inside its range. At 0 or at the maximum, the clamp may have moved it.
        const bool insideX = page().scrollX() > 0 && page().scrollX() < page().scrollMaxX();
        const bool insideY = page().scrollY() > 0 && page().scrollY() < page().scrollMaxY();
        if (insideX) {
            EXPECT_EQ(page().pictureX(c.viewX), px) << c.from << " to " << c.to;
        }
        if (insideY) {
            EXPECT_EQ(page().pictureY(c.viewY), py) << c.from << " to " << c.to;
        }
        EXPECT_LE(page().scrollX(), page().scrollMaxX());
        EXPECT_LE(page().scrollY(), page().scrollMaxY());
    }
    page().setMagnification(4);
    // zoomStep adds its argument to the magnification: 4 + 1 = 5, then 5 - 3 = 2.
    page().zoomStep(+1);
    EXPECT_EQ(page().magnification(), 5);
    page().zoomStep(-3);
    EXPECT_EQ(page().magnification(), 2);
}

TEST_F(PageMechanicsTest, FitShowsTheWholePictureAtTheLargestMagnification)
{
    const struct {
        int entry;
        int viewWidth;
        int viewHeight;
        int fitted;
    } cases[] = {{large16, 256, 256, 2},  {large16, 1024, 800, 6}, {small16, 256, 256, 4},
                 {small16, 2200, 2200, 32}, {large16, 100, 100, 1}};
    for (const auto& c : cases) {
        page().selectEntry(c.entry);
        page().setViewSize(c.viewWidth, c.viewHeight);
        // Starting at x9 makes every expected result a change.
        page().setMagnification(9);
        page().fitPicture();
        EXPECT_EQ(page().magnification(), c.fitted) << c.viewWidth;
        // The fit also scrolls back to the origin.
        EXPECT_EQ(page().scrollX(), 0);
        EXPECT_EQ(page().scrollY(), 0);
        EXPECT_EQ(editor->settings().tab1Mag, c.fitted) << "remembered as any magnification";
    }
}

// A pan moves the picture with the pointer, keeps parts of a picture pixel for the next
// move and never leaves the scroll range.
TEST_F(PageMechanicsTest, PanFollowsThePointerWithinTheRange)
{
    page().selectEntry(large16);
    page().setMagnification(8); // 256 / 8 = 32 picture pixels shown of 128
    page().scroll(true, ViewScroll::ToPosition, 50);
    page().scroll(false, ViewScroll::ToPosition, 50);
    page().pan(-16, 24); // the picture goes left and down: 2 pixels on, 3 back
    EXPECT_EQ(page().scrollX(), 52);
    EXPECT_EQ(page().scrollY(), 47);
    // 5 view pixels at x8 are less than one picture pixel, so the first move changes nothing and
    // its 5 are carried into the next.
    page().pan(-5, 0);
    page().pan(-5, 0); // 10 view pixels: one picture pixel, 2 kept
    EXPECT_EQ(page().scrollX(), 53);
    // A huge pan clamps: x goes to the range end, 128 - 32 = 96, and y goes to 0.
    page().pan(-10000, 10000);
    EXPECT_EQ(page().scrollX(), page().scrollMaxX());
    EXPECT_EQ(page().scrollY(), 0);
}

// A larger view shows more of the picture and renders every pixel of itself; the range
// of the scroll bars follows.
TEST_F(PageMechanicsTest, ALargerViewShowsMoreOfThePicture)
{
    page().selectEntry(large16);
    page().setMagnification(4);
    // At x4 the 256 view holds 64 picture pixels of 128, leaving 64.
    EXPECT_EQ(page().scrollMaxX(), 128 - 64);
    page().setViewSize(640, 300);
    EXPECT_EQ(page().viewWidth(), 640);
    EXPECT_EQ(page().scrollMaxX(), 0) << "160 picture pixels fit across";
    // 300 / 4 = 75 rows fit, so the range is 128 - 75 = 53.
    EXPECT_EQ(page().scrollMaxY(), 128 - 75);
    page().render();
    const Surface& view = page().viewSurface();
    ASSERT_EQ(view.width, 640);
    ASSERT_EQ(view.height, 300);
    // Each picture pixel shows as it does in the small view scrolled to it (figure
    // pixels only: the backdrop behind colour 0 stays where the view is).
    const IndexedImage& picture = shown().picture();
    std::vector<std::pair<int, int>> figure;
    // A sample of figure pixels among the 75 rows that fit: every 7th row and 9th column. Index 0
    // is skipped because the backdrop behind it depends on the view position.
    for (int py = 0; py < 75; py += 7)
        for (int px = 0; px < 128; px += 9)
            if (picture.pixel(px, py) != 0)
                figure.push_back({px, py});
    ASSERT_FALSE(figure.empty());
    std::vector<uint32_t> large;
    for (const auto& [px, py] : figure)
        large.push_back(view.pixel(px * 4 + 1, py * 4 + 1));
    page().setViewSize(EditorPage::viewSize, EditorPage::viewSize);
    for (size_t k = 0; k < figure.size(); ++k) {
        const auto [px, py] = figure[k];
        // Scrolling to the pixel itself clamps at 64, so the point is computed from the scroll
        // actually taken.
        page().scroll(true, ViewScroll::ToPosition, px);
        page().scroll(false, ViewScroll::ToPosition, py);
        page().render();
        const int atX = (px - page().scrollX()) * 4 + 1;
        const int atY = (py - page().scrollY()) * 4 + 1;
        EXPECT_EQ(large[k], page().viewSurface().pixel(atX, atY)) << px << "," << py;
    }
    page().setViewSize(640, 300);
    page().scroll(false, ViewScroll::ToPosition, 0);
    // 639 / 4 = 159 lies past the 128-wide picture, so there is no status.
    EXPECT_EQ(page().pointerStatus(639, 299), "") << "past the picture";
    // 511 / 4 = 127 and 299 / 4 = 74 are the last column and the last row that fit. rfind at 0
    // checks only the start of the text.
    EXPECT_EQ(page().pointerStatus(511, 299).rfind("x 127, y 74", 0), 0u);
}

// A brush step redraws only the blocks it touched (with their grid lines), and the
// result is the same as a whole render.
TEST_F(PageMechanicsTest, ABrushStepRendersOnlyTheTouchedBlocks)
{
    page().selectEntry(large16);
    page().setViewSize(1024, 1024);
    page().setMagnification(8);
    // The pixel grid is on, so the partial render has to redraw grid lines too.
    editor->settings().grid = 1;
    page().render();
    page().selectTool(EditTool::Brush);
    // Selects colour 5 of 16 in the strip, 2 points into its cell.
    page().clickStrip(5 * (EditorPage::stripWidth / 16) + 2, 5);
    page().render();
    // Press at picture (10, 20) and drag to (12, 20): each view point is 8 times the pixel plus 3.
    page().pressView(8 * 10 + 3, 8 * 20 + 3);
    page().dragView(8 * 12 + 3, 8 * 20 + 3);
    page().renderChanges();
    // The touched pixels 10 to 12 on row 20 start at view 80, 160. The far values, 8*13+1 and
    // 8*21+1, reach one past the grid line that closes pixel 12 and row 20.
    EXPECT_EQ(page().renderedViewPart(), (ViewRect{80, 160, 8 * 13 + 1, 8 * 21 + 1}));
    const Surface partial = page().viewSurface();
    page().render();
    EXPECT_EQ(page().renderedViewPart(), (ViewRect{0, 0, 1024, 1024}));
    // A whole render after the partial one must give the same pixels, or the partial render left a
    // change out.
    EXPECT_TRUE(partial.pixels == page().viewSurface().pixels) << "the partial render missed a change";
    page().releaseView();

    // Anything else since the last render makes the next one whole.
    page().pressView(3, 3);
    // A scroll while the button is down is a change beyond the brush blocks.
    page().scroll(false, ViewScroll::LineForward);
    page().renderChanges();
    EXPECT_EQ(page().renderedViewPart(), (ViewRect{0, 0, 1024, 1024}));
    page().releaseView();
}

// On a screen of device pixel ratio 1.5 or 2 the view is in device pixels: every
// picture pixel is a whole block of magnification x ratio (rounded) of them, all of
// one colour, and grid lines are one device pixel wide.
TEST_F(PageMechanicsTest, AtAnyDeviceRatioPixelsAreWholeBlocksAndGridLinesOnePixel)
{
    page().selectEntry(large16);
    const struct {
        double ratio;
        int magnification;
        int block;
    } cases[] = {{1.0, 4, 4}, {1.5, 4, 6}, {2.0, 3, 6}, {1.25, 5, 6}, {1.5, 1, 2}};
    for (const auto& c : cases) {
        page().setDeviceScale(c.ratio);
        // The view size is given in device pixels: 256 times the ratio.
        page().setViewSize(int(256 * c.ratio), int(256 * c.ratio));
        page().setMagnification(c.magnification);
        ASSERT_EQ(page().blockSize(), c.block) << c.ratio;
        editor->settings().grid = 0;
        page().scroll(true, ViewScroll::ToPosition, 40); // into the figure
        page().scroll(false, ViewScroll::ToPosition, 40);
        page().render();
        const Surface& view = page().viewSurface();
        const IndexedImage& picture = shown().picture();
        int figureBlocks = 0;
        // At most 60 blocks per axis, fewer when the view holds less (320 / 6 = 53 at 1.25), so
        // every checked block lies inside the view.
        const int shownPixels = std::min(60, view.width / c.block);
        for (int py = 0; py < shownPixels; ++py) {
            for (int px = 0; px < shownPixels; ++px) {
                if (picture.pixel(page().scrollX() + px, page().scrollY() + py) == 0)
                    continue; // the backdrop behind is drawn one device pixel each
                ++figureBlocks;
                const uint32_t first = view.pixel(px * c.block, py * c.block);
                for (int dy = 0; dy < c.block; ++dy)
                    for (int dx = 0; dx < c.block; ++dx)
                        ASSERT_EQ(view.pixel(px * c.block + dx, py * c.block + dy), first)
                            << c.ratio << " block " << px << "," << py;
            }
        }
        // More than 20 figure blocks ensure the check did not pass over an empty part of the
        // picture.
        EXPECT_GT(figureBlocks, 20);
        // The last device pixel of the sixth block, 5*block + block - 1, must still map to picture
        // pixel scrollX + 5.
        EXPECT_EQ(page().pictureX(5 * c.block + c.block - 1), page().scrollX() + 5) << "the pointer maps to the blocks";

        editor->settings().grid = 1;
        // A minimum of 1, so the x1 case draws a grid too.
        editor->settings().gridMinMag = 1;
        page().render();
        // Across the first four blocks of row block/2, the grid colour appears exactly at
        // multiples of the block, so each line is one device pixel wide.
        for (int x = 0; x < 4 * c.block; ++x)
            EXPECT_EQ(page().viewSurface().pixel(x, c.block / 2) == gridColour, x % c.block == 0) << c.ratio << " " << x;
    }
    page().setDeviceScale(1.0);
}

// ---- palette strip ------------------------------------------------------------

struct StripCase {
    int entry;
    int cellWidth;
};

class PaletteStrip : public PageMechanicsTest, public testing::WithParamInterface<StripCase> {};

TEST_P(PaletteStrip, FramesEveryCellAndWhitensTheSelectedOne)
{
    page().selectEntry(GetParam().entry);
    selectColour(3);
    page().render();
    const Surface& strip = page().stripSurface();
    // 288 x 30 fixes the cell widths: 288 / 8 = 36 and 288 / 16 = 18.
    ASSERT_EQ(strip.width, 288);
    ASSERT_EQ(strip.height, 30);
    const int w = GetParam().cellWidth;
    for (int y = 0; y < strip.height; ++y) {
        for (int x = 0; x < strip.width; ++x) {
            const int cell = x / w;
            // Frame points are the first and last column of each cell, plus the strip's top and
            // bottom rows.
            const bool frame = x % w == 0 || x % w == w - 1 || y == 0 || y == 29;
            // Inside a cell, its palette colour. On a frame, white for the selected cell 3 and
            // black for every other cell.
            const uint32_t expected = !frame        ? shown().paletteColour(cell).toArgb()
                                      : cell == 3   ? RgbColor(255, 255, 255).toArgb()
                                                    : RgbColor(0, 0, 0).toArgb();
            ASSERT_EQ(strip.pixel(x, y), expected) << "strip point (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, PaletteStrip, testing::Values(StripCase{small8, 36}, StripCase{small16, 18}),
                         [](const auto& info) { return std::to_string(288 / info.param.cellWidth) + "Colours"; });

struct StripClickCase {
    int entry;
    int x;
    int y;
    int selected; // -1: the selection stays
};

class StripClick : public PageMechanicsTest, public testing::WithParamInterface<StripClickCase> {};

TEST_P(StripClick, SelectsTheCellUnderThePointer)
{
    page().selectEntry(GetParam().entry);
    selectColour(2);
    page().clickStrip(GetParam().x, GetParam().y);
    EXPECT_EQ(page().selectedColor(), GetParam().selected < 0 ? 2 : GetParam().selected);
}

// Each cell takes its whole width, frame included: x 35 is still colour 0 of 8 and x 36 is colour
// 1. x 288, x -1 and y 31 leave the selection alone, while y 30 still selects.
INSTANTIATE_TEST_SUITE_P(
    Points, StripClick,
    testing::Values(StripClickCase{small8, 0, 0, 0}, StripClickCase{small8, 35, 29, 0},
                    StripClickCase{small8, 36, 15, 1}, StripClickCase{small8, 287, 15, 7},
                    StripClickCase{small8, 288, 15, -1}, StripClickCase{small16, 18, 15, 1},
                    StripClickCase{small16, 287, 15, 15}, StripClickCase{small16, 288, 15, -1},
                    StripClickCase{small16, 100, 30, 5}, StripClickCase{small16, 100, 31, -1},
                    StripClickCase{small16, -1, 15, -1}),
    [](const auto& info) {
        const auto& c = info.param;
        // x + 1 keeps the -1 case's name free of a minus sign, which gtest does not allow in test
        // names.
        return "Entry" + std::to_string(c.entry) + "X" + std::to_string(c.x + 1) + "Y" + std::to_string(c.y);
    });

// ---- tools --------------------------------------------------------------------

struct ToolPointCase {
    int magnification;
    int scrollX;
    int scrollY;
    int viewX;
    int viewY;
    // Expected picture pixel: the scroll plus the view point divided by the magnification.
    int pictureX;
    int pictureY;
};

class ToolPoint : public PageMechanicsTest, public testing::WithParamInterface<ToolPointCase> {};

TEST_P(ToolPoint, EveryToolWorksOnThePictureUnderThePointer)
{
    const ToolPointCase& c = GetParam();
    page().selectEntry(large16);
    // An all-zero picture lets the one painted pixel be counted.
    fillPicture(0);
    page().setMagnification(c.magnification);
    page().scroll(true, ViewScroll::ToPosition, c.scrollX);
    page().scroll(false, ViewScroll::ToPosition, c.scrollY);
    ASSERT_EQ(page().scrollX(), c.scrollX);
    ASSERT_EQ(page().scrollY(), c.scrollY);

    selectColour(7);
    // No tool has been chosen yet, so this click relies on the page's initial tool painting.
    click(c.viewX, c.viewY);
    const IndexedImage& picture = shown().picture();
    EXPECT_EQ(picture.pixel(c.pictureX, c.pictureY), 7);
    EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 0), 128 * 128 - 1) << "one pixel painted";

    selectColour(2);
    page().selectTool(EditTool::Picker);
    click(c.viewX, c.viewY);
    EXPECT_EQ(page().selectedColor(), 7);

    page().selectTool(EditTool::Eraser);
    click(c.viewX, c.viewY);
    // The eraser writes 0 back, so the picture is all zero again.
    EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 0), 128 * 128);
}

// For example, x3 scrolled 5, 7 maps view 10, 20 to 5 + 10/3 = 8 and 7 + 20/3 = 13. x20 scrolled
// 116 reaches the last pixel, 116 + 239/20 = 127.
INSTANTIATE_TEST_SUITE_P(Points, ToolPoint,
                         testing::Values(ToolPointCase{4, 0, 0, 0, 0, 0, 0}, ToolPointCase{4, 0, 0, 255, 255, 63, 63},
                                         ToolPointCase{3, 5, 7, 10, 20, 8, 13},
                                         ToolPointCase{7, 30, 2, 6, 7, 30, 3},
                                         ToolPointCase{20, 116, 116, 239, 239, 127, 127}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return "X" + std::to_string(c.magnification) + "Picture" + std::to_string(c.pictureX) +
                                    "_" + std::to_string(c.pictureY);
                         });

TEST_F(PageMechanicsTest, OutsideThePictureNothingIsPaintedAndThePickerGivesZero)
{
    page().selectEntry(small16);
    page().setMagnification(2);
    const std::vector<uint8_t> before = shown().picture().pixels;
    selectColour(9);
    click(200, 10); // picture x 100 of 64
    click(10, 255); // picture y 127
    EXPECT_EQ(shown().picture().pixels, before);

    page().selectTool(EditTool::Picker);
    click(200, 10);
    // The picker outside the picture gives index 0, and then, as for any selection of 0, the
    // colour controls are disabled and Transparent is checked.
    EXPECT_EQ(page().selectedColor(), 0);
    const PageControls shown = shownControls();
    EXPECT_FALSE(shown.colourControlsEnabled);
    EXPECT_TRUE(shown.transparentChecked);
}

struct StrokeCase {
    const char* name;
    EditTool tool;
    int magnification;
    std::pair<int, int> from; // view points
    std::pair<int, int> to;
};

class Stroke : public PageMechanicsTest, public testing::WithParamInterface<StrokeCase> {};

// A drag whose pointer jumps between two mouse messages still changes one pixel for
// every step along the line, and nothing off it.
TEST_P(Stroke, LeavesNoGapsBetweenTwoMouseMessages)
{
    const StrokeCase& c = GetParam();
    page().selectEntry(large16);
    const bool brush = c.tool == EditTool::Brush;
    // The eraser writes 0, so its picture starts all 9. The pixels counted below are those holding
    // the tool's result.
    fillPicture(brush ? 0 : 9);
    page().setMagnification(c.magnification);
    selectColour(5);
    page().selectTool(c.tool);
    page().pressView(c.from.first, c.from.second);
    page().dragView(c.to.first, c.to.second);
    page().releaseView();

    const int m = c.magnification;
    // Picture end points of the stroke: the view points divided by the magnification, with no
    // scroll.
    const int x0 = c.from.first / m, y0 = c.from.second / m, x1 = c.to.first / m, y1 = c.to.second / m;
    // Ties go to x, so the major axis always has the larger or equal span and the steep branch
    // never divides by zero.
    const bool alongX = std::abs(x1 - x0) >= std::abs(y1 - y0);
    std::set<int> majors;
    int changed = 0;
    const IndexedImage& picture = shown().picture();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.pixel(x, y) != (brush ? 5 : 0))
                continue;
            ++changed;
            // Within half a pixel of the ideal line, across its major axis.
            const double t = alongX ? (x1 == x0 ? 0.0 : double(x - x0) / (x1 - x0))
                                    : double(y - y0) / (y1 - y0);
            const double minorIdeal = alongX ? y0 + t * (y1 - y0) : x0 + t * (x1 - x0);
            EXPECT_LE(std::abs((alongX ? y : x) - minorIdeal), 0.5) << "(" << x << ", " << y << ") is off the line";
            EXPECT_TRUE(t >= 0.0 && t <= 1.0) << "(" << x << ", " << y << ") is beyond the stroke";
            majors.insert(alongX ? x : y);
        }
    }
    // A gapless line has one pixel per major step plus one: 41 for ShallowBrush, from (0, 0) to
    // (40, 10).
    const int length = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
    // Equal counts and distinct major coordinates together mean exactly one changed pixel per
    // step.
    EXPECT_EQ(changed, length);
    EXPECT_EQ(int(majors.size()), length) << "one pixel for each step along the line";
    EXPECT_EQ(picture.pixel(x0, y0), brush ? 5 : 0);
    EXPECT_EQ(picture.pixel(x1, y1), brush ? 5 : 0);
}

// BackwardsBrush and DiagonalBrushAt5 run toward smaller coordinates. The eraser stroke from (0,
// 50) to (127, 30) spans the whole large picture.
INSTANTIATE_TEST_SUITE_P(
    Strokes, Stroke,
    testing::Values(StrokeCase{"ShallowBrush", EditTool::Brush, 2, {0, 0}, {80, 20}},
                    StrokeCase{"SteepBrush", EditTool::Brush, 2, {10, 10}, {30, 200}},
                    StrokeCase{"BackwardsBrush", EditTool::Brush, 2, {200, 200}, {20, 150}},
                    StrokeCase{"DiagonalBrushAt5", EditTool::Brush, 5, {250, 0}, {0, 250}},
                    StrokeCase{"AcrossWithTheEraser", EditTool::Eraser, 2, {0, 100}, {255, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageMechanicsTest, ADragLeavingThePicturePaintsOnlyInsideIt)
{
    page().selectEntry(small16);
    fillPicture(0);
    page().setMagnification(2);
    selectColour(4);
    // Starts at picture (0, 5); the drag ends at x 125, past the 64-wide picture.
    page().pressView(0, 10);
    page().dragView(250, 10); // picture x 125 of 64
    page().releaseView();
    const IndexedImage& picture = shown().picture();
    // Exactly the 64 pixels of row 5 inside the picture are painted, and nothing else.
    EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 4), 64);
    for (int x = 0; x < 64; ++x)
        EXPECT_EQ(picture.pixel(x, 5), 4) << x;
}

TEST_F(PageMechanicsTest, AMoveWithoutThePressPaintsNothing)
{
    page().selectEntry(large16);
    fillPicture(0);
    selectColour(4);
    // The click ends the press, so the following move must not paint; only the clicked pixel has
    // colour 4.
    click(0, 0);
    page().dragView(100, 100);
    const IndexedImage& picture = shown().picture();
    EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 4), 1);
}

struct DepthDropCase {
    const char* name;
    std::function<void(MonsterPage&)> drop;
};

class SelectedColourBeyondTheDepth : public PageMechanicsTest, public testing::WithParamInterface<DepthDropCase> {};

TEST_P(SelectedColourBeyondTheDepth, FallsBackToTheTransparentColour)
{
    // Colour 12 exists only while the picture has 16 colours.
    page().selectEntry(small16);
    selectColour(12);
    // Each way leaves the shown graphic with 8 colours, which is checked next.
    GetParam().drop(page());
    ASSERT_EQ(shown().colourCount(), 8);

    const PageControls shown = shownControls();
    EXPECT_EQ(page().selectedColor(), 0);
    EXPECT_EQ(shown.selectedColor, 0);
    EXPECT_TRUE(shown.transparentChecked);
    EXPECT_FALSE(shown.colourControlsEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SelectedColourBeyondTheDepth,
    testing::Values(DepthDropCase{"DepthList", [](MonsterPage& p) { p.selectDepth(0); }},
                    DepthDropCase{"AnotherEntry", [](MonsterPage& p) { p.selectEntry(small8); }},
                    DepthDropCase{"EightColourImport",
                                  [](MonsterPage& p) {
                                      // Palette entries 1 to 7 are set and entry 0 is left as
                                      // created. The test expects this import to give an 8-colour
                                      // entry.
                                      IndexedImage picture;
                                      picture.Create(30, 30);
                                      for (int c = 1; c < 8; ++c)
                                          picture.SetPaletteEntry(uint8_t(c), RgbColor(uint8_t(30 * c), 9, 9));
                                      p.importPicture(picture);
                                  }},
                    DepthDropCase{"UndoOfMoreColours",
                                  [](MonsterPage& p) {
                                      p.selectEntry(small8);
                                      p.selectDepth(1);
                                      // With 16 colours, cells are 18 wide, so this clicks the
                                      // middle of cell 12 before undo takes the depth back to 8.
                                      p.clickStrip(12 * 18 + 9, 10);
                                      p.undo();
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- sliders and Transparent -----------------------------------------------------

struct SliderCase {
    int channel;
    int position;
    // The stored channel value is eight times the slider position: 31 gives 248 and 17 gives 136.
    uint8_t stored;
};

class Slider : public PageMechanicsTest, public testing::WithParamInterface<SliderCase> {};

TEST_P(Slider, StoresTheChannelInFiveBitStepsAndShowsIt)
{
    constexpr int colour = 3;
    page().selectEntry(small16);
    // The colour is read from the set's palette table at paletteIndex, both before and after the
    // move.
    const int palette = shown().paletteIndex;
    const RgbColor before = monsters().palettes(palette, colour);
    selectColour(colour);
    page().moveSlider(GetParam().channel, GetParam().position);
    page().endSliderDrag();

    RgbColor expected = before;
    // The case's channel 0, 1 or 2 picks red, green or blue of the expected colour.
    uint8_t* channels[] = {&expected.red, &expected.green, &expected.blue};
    *channels[GetParam().channel] = GetParam().stored;
    EXPECT_EQ(monsters().palettes(palette, colour), expected);
    EXPECT_EQ(shown().picture().palette[colour], expected) << "the picture shows the new colour";

    const PageControls shown = shownControls();
    EXPECT_EQ(shown.sliders[size_t(GetParam().channel)], GetParam().position);
    // Each slider shows its stored channel divided by 8; the other two channels are unchanged.
    EXPECT_EQ(shown.sliders[0], expected.red / 8);
    EXPECT_EQ(shown.sliders[1], expected.green / 8);
    EXPECT_EQ(shown.sliders[2], expected.blue / 8);
    page().render();
    // The middle of cell 3 in the 16-colour strip, 3 * 18 + 9.
    EXPECT_EQ(page().stripSurface().pixel(colour * 18 + 9, 15), expected.toArgb());
    EXPECT_TRUE(page().isDirty());
}

INSTANTIATE_TEST_SUITE_P(Channels, Slider,
                         testing::Values(SliderCase{0, 31, 248}, SliderCase{1, 31, 248}, SliderCase{2, 17, 136},
                                         SliderCase{0, 0, 0}),
                         [](const auto& info) {
                             return "Channel" + std::to_string(info.param.channel) + "At" +
                                    std::to_string(info.param.position);
                         });

TEST_F(PageMechanicsTest, TheTransparentColourCannotBeEdited)
{
    page().selectEntry(small16);
    selectColour(0);
    const RgbColor before = monsters().palettes(shown().paletteIndex, 0);
    // A slider move and Transparent on colour 0 must both be refused.
    page().moveSlider(0, 31);
    page().endSliderDrag();
    page().clickTransparent();
    EXPECT_EQ(monsters().palettes(shown().paletteIndex, 0), before);
    // Nothing changed, so the page stays clean.
    EXPECT_FALSE(page().isDirty());
    const PageControls shown = shownControls();
    EXPECT_FALSE(shown.colourControlsEnabled);
    EXPECT_TRUE(shown.transparentChecked);

    // Choosing any other colour enables the controls and clears Transparent.
    selectColour(6);
    const PageControls enabled = shownControls();
    EXPECT_TRUE(enabled.colourControlsEnabled);
    EXPECT_FALSE(enabled.transparentChecked);
}

// Transparent swaps the two palette entries and the two pixel values in the tiles
// the entry stores; tiles it does not store stay transparent.
TEST_F(PageMechanicsTest, TransparentSwapsTheColourWithIndexZero)
{
    constexpr int colour = 5;
    page().selectEntry(large16);
    MonsterGraphic& entry = shown();
    const std::vector<uint8_t> before = entry.picture().pixels;
    // One byte per 8 x 8 tile of the 128 picture, 16 per row. A non-zero byte marks a tile the
    // entry stores.
    const MonsterSet::LargeMold stored = monsters().largeMolds.at(size_t(entry.moldIndex()));
    // The picture must use colour 5, or the pixel swap would go untested.
    ASSERT_NE(std::count(before.begin(), before.end(), colour), 0);
    const RgbColor zeroBefore = monsters().palettes(entry.paletteIndex, 0);
    const RgbColor colourBefore = monsters().palettes(entry.paletteIndex, colour);

    selectColour(colour);
    page().clickTransparent();

    EXPECT_EQ(monsters().palettes(entry.paletteIndex, 0), colourBefore);
    EXPECT_EQ(monsters().palettes(entry.paletteIndex, colour), zeroBefore);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const uint8_t old = before[size_t(y * 128 + x)];
            const bool inStoredTile = stored[size_t(y / 8 * 16 + x / 8)] != 0;
            // Outside stored tiles every pixel is 0. Inside them, 5 becomes 0, 0 becomes 5, and
            // any other index stays.
            const uint8_t expected = !inStoredTile ? 0 : old == colour ? 0 : old == 0 ? colour : old;
            ASSERT_EQ(entry.picture().pixel(x, y), expected) << x << ", " << y;
        }
    }
    // After the swap, the selection is index 0, where the chosen colour now lives.
    EXPECT_EQ(page().selectedColor(), 0);
    EXPECT_TRUE(page().isDirty());

    // What was stored in the slot is the swapped picture.
    const std::vector<uint8_t> swapped = entry.picture().pixels;
    // Shown again after another entry, the picture must still be the swapped one.
    page().selectEntry(large8);
    page().selectEntry(large16);
    EXPECT_EQ(shown().picture().pixels, swapped);
}

} // namespace
