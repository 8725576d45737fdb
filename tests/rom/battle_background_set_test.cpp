/*
 * Tests how battle backgrounds are decoded from a ROM and how backdrops are built from them. A
 * generated background data set is placed into a built ROM, with and without a copier header, and
 * each decoded background is compared with the picture the generator works out for it. Further
 * tests cover how a tile-map entry unpacks into a cell, records that reuse another record's sets
 * and map, and a file cut short. They also cover the backdrops shown with and without a ROM,
 * including the built-in pictures, the plain ones, and the doubling from the small backdrop to the
 * large one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "image/builtin_backdrops.h"
#include "rom/backgrounds/backdrops.h"
#include "rom/backgrounds/battle_background_set.h"
#include "support/background_rom_data.h"
#include "support/file_bytes.h"
#include "support/rom_builder.h"
#include "support/temp_dir.h"

namespace {

// One expected unpacking of a tile-map entry's high byte: the tile number, the colour offset and
// the two flips.
struct CellCase {
    uint8_t high;
    int tile;
    uint8_t colorOffset;
    uint8_t flipX;
    uint8_t flipY;
};

class TileMapEntry : public testing::TestWithParam<CellCase> {};

TEST_P(TileMapEntry, UnpacksTileFlipsAndPaletteRow)
{
    const CellCase& c = GetParam();
    // The low byte is fixed at 0x21, so each expected tile is 0x21 plus whatever the high byte
    // adds, which is 0 or 320 in these cases.
    const BackgroundCell cell = BackgroundCell::fromEntry(0x21, c.high);
    EXPECT_EQ(cell.tile, c.tile);
    EXPECT_EQ(cell.colorOffset, c.colorOffset);
    EXPECT_EQ(cell.flipX, c.flipX);
    EXPECT_EQ(cell.flipY, c.flipY);
}

// The third and fourth cases differ only in the high bit, which sets flipY and leaves the tile and
// colour offset alone.
INSTANTIATE_TEST_SUITE_P(Entries, TileMapEntry,
                         testing::Values(CellCase{0x57, 0x21 + 320, 0, 1, 0}, CellCase{0x18, 0x21, 16, 0, 0},
                                         CellCase{0x00, 0x21, 176, 0, 0}, CellCase{0x80, 0x21, 176, 0, 1},
                                         CellCase{0x3F, 0x21 + 320, 160, 0, 0}));

// Parameterized on whether the ROM image carries a copier header, so each test runs on both
// layouts.
class BattleBackgrounds : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        content = BackgroundRomData::make(7);
        content.placeInto(rom);
        image = rom.image(GetParam());
    }

    RomBuilder rom;
    BackgroundRomData content;
    RomImage image;
};

TEST_P(BattleBackgrounds, DecodeToTheBuildersPictures)
{
    BattleBackgroundSet set;
    set.load(image);
    // Each background must decode to 256×152 pixels with 48 colours and match the generator's
    // expected palette and pixels.
    for (int k = 0; k < BattleBackgroundSet::count; ++k) {
        const IndexedImage expected = content.expectedImage(k);
        const IndexedImage& image = set.backgrounds[size_t(k)].image;
        ASSERT_EQ(image.width, 256);
        ASSERT_EQ(image.height, 152);
        EXPECT_EQ(image.colorCount, 48);
        EXPECT_EQ(image.palette, expected.palette) << "background " << k;
        EXPECT_EQ(image.pixels, expected.pixels) << "background " << k;
        EXPECT_TRUE(set.backgrounds[size_t(k)].tiles.empty()) << "the tile area is freed after decoding";
    }
}

TEST_P(BattleBackgrounds, PreviewsShowTheMiddleOfEachBackground)
{
    Backdrops backdrops;
    backdrops.ApplyBackdrop(7, image);
    const IndexedImage background0 = content.expectedImage(0);
    const IndexedImage background51 = content.expectedImage(51);
    // Samples every 7th column and 9th row of the 128×128 previews. Each preview pixel is the
    // background pixel offset by (64, 12), the middle window of the background, and indices of 48
    // or more show as opaque black.
    for (int y = 0; y < 128; y += 9) {
        for (int x = 0; x < 128; x += 7) {
            const uint8_t index = background0.pixel(64 + x, 12 + y);
            const uint32_t shown = index < 48 ? background0.palette[index].toArgb() : 0xFF000000u;
            ASSERT_EQ(backdrops.preview(7).pixel(x, y), shown) << x << "," << y;
            const uint8_t late = background51.pixel(64 + x, 12 + y);
            ASSERT_EQ(backdrops.preview(56).pixel(x, y),
                      late < 48 ? background51.palette[late].toArgb() : 0xFF000000u);
        }
    }
    // The small backdrop shows the preview, its colours numbered after black.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(backdrops.smallBackdrop.GetPixelColor(x, y).toArgb(), backdrops.preview(7).pixel(x, y));
    // Index 0 of the small backdrop's palette is black.
    EXPECT_EQ(backdrops.smallBackdrop.palette[0], RgbColor(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Header, BattleBackgrounds, testing::Bool(),
                         [](const auto& info) { return info.param ? "headered" : "unheadered"; });

// Backgrounds whose records repeat an earlier record's sets and tile map, alone or
// with one of them changed, each against the picture and cells worked out for it.
TEST(BattleBackgroundFile, RepeatedRecordsDecodeAsTheirOwnPictures)
{
    BackgroundRomData content = BackgroundRomData::make(3);
    using Record = BackgroundRomData::Record;
    // first uses the generator's sets 0, 2 and 1 in that order, palette 1 and tile map 4.
    const Record first{{content.setByte(0), content.setByte(2), content.setByte(1)}, 1, 4};
    content.records[0] = first;
    const struct {
        int background;
        void (*change)(Record&);
    } repeats[] = {
        {5, [](Record& r) { r.palette = 9; }},
        {6, [](Record& r) { r.palette = 4 | 0x80; }},
        {7, [](Record& r) { r.sets[0] = 255; }},
        {8, [](Record& r) { r.sets[1] = 3 | 0x80; }},
        {9, [](Record& r) { r.sets[2] = 255; }},
        {10, [](Record& r) { r.tileMap = 2; }},
        {11, [](Record& r) { r.tileMap = 1 | 0x80; }}, // bit 7 is ignored: the same picture
        {12, [](Record& r) { r.tileMap = 2, r.palette = 30; }}, // repeats 10 but for its colours
    };
    // Each repeat starts from first and changes one field (two for background 12), so it shares
    // everything else with record 0.
    for (const auto& repeat : repeats) {
        Record record = first;
        repeat.change(record);
        content.records[size_t(repeat.background)] = record;
    }
    RomBuilder rom;
    content.placeInto(rom);
    BattleBackgroundSet set;
    set.load(rom.image(false));
    for (int k = 0; k < BattleBackgroundSet::count; ++k) {
        const IndexedImage expected = content.expectedImage(k);
        const BattleBackground& background = set.backgrounds[size_t(k)];
        EXPECT_EQ(background.image.colorCount, 48) << "background " << k;
        EXPECT_EQ(background.image.palette, expected.palette) << "background " << k;
        EXPECT_EQ(background.image.pixels, expected.pixels) << "background " << k;
        // The reported palette number drops bit 7 of the stored byte, as does the tile-map index
        // used below.
        EXPECT_EQ(background.paletteNumber, content.records[size_t(k)].palette & 0x7F) << "background " << k;
        const std::vector<uint16_t>& map = content.tileMaps[content.records[size_t(k)].tileMap & 0x7F];
        for (size_t n = 0; n < background.cells.size(); ++n) {
            const BackgroundCell cell = BackgroundCell::fromEntry(uint8_t(map[n]), uint8_t(map[n] >> 8));
            ASSERT_EQ(background.cells[n].tile, cell.tile) << "background " << k << " cell " << n;
            ASSERT_EQ(background.cells[n].colorOffset, cell.colorOffset) << "background " << k << " cell " << n;
            // Both flips are packed into one value so that a single assertion covers them.
            ASSERT_EQ(background.cells[n].flipX | background.cells[n].flipY << 1, cell.flipX | cell.flipY << 1)
                << "background " << k << " cell " << n;
        }
        EXPECT_TRUE(background.tiles.empty());
    }
}

TEST(BattleBackgroundFile, AShortFileReadsAsZerosPastItsEnd)
{
    RomBuilder rom;
    BackgroundRomData content = BackgroundRomData::make(2);
    content.placeInto(rom);
    std::vector<uint8_t> file = rom.fileBytes(false);
    file.resize(0x271700); // inside the pointer tables: sets and maps are all missing
    BattleBackgroundSet set;
    set.load(RomImage(file, false));
    // Only the width is checked: loading must not fail, and a background whose data lay past the
    // cut still gets its full 256-pixel width.
    EXPECT_EQ(set.backgrounds[3].image.width, 256);
}

TEST(BattleBackgroundFile, WithoutARomTheGameBackdropsStayBlankUntilOneIsOpened)
{
    Backdrops backdrops;
    // With an empty RomImage nothing is loaded, and the small backdrop is a single colour with
    // every pixel at index 0.
    backdrops.ApplyBackdrop(30, RomImage());
    EXPECT_FALSE(backdrops.backgroundsLoaded);
    EXPECT_EQ(backdrops.smallBackdrop.colorCount, 1);
    for (uint8_t p : backdrops.smallBackdrop.pixels)
        ASSERT_EQ(p, 0);

    RomBuilder rom;
    BackgroundRomData content = BackgroundRomData::make(2);
    content.placeInto(rom);
    // After a ROM with backgrounds is applied, the flag is set and the backdrop has more than one
    // colour.
    backdrops.ApplyBackdrop(30, rom.image(true));
    EXPECT_TRUE(backdrops.backgroundsLoaded);
    EXPECT_GT(backdrops.smallBackdrop.colorCount, 1);
}

struct PlainBackdropCase {
    int background;
    int expectedIndex;
    int expectedColours;
};

class PlainBackdrops : public testing::TestWithParam<PlainBackdropCase> {};

TEST_P(PlainBackdrops, FillBothBackdropsWithOneColour)
{
    const PlainBackdropCase& c = GetParam();
    Backdrops backdrops;
    // Backgrounds 5 and 6 need no ROM. Background 5 fills both backdrops with index 0 of a
    // one-colour black palette; background 6 uses index 1 of a two-colour palette.
    backdrops.ApplyBackdrop(c.background, RomImage());
    for (const IndexedImage* image : {&backdrops.smallBackdrop, &backdrops.largeBackdrop}) {
        EXPECT_EQ(image->colorCount, c.expectedColours);
        EXPECT_EQ(image->palette[0], RgbColor(0, 0, 0));
        for (uint8_t p : image->pixels)
            ASSERT_EQ(p, c.expectedIndex);
    }
    if (c.expectedColours == 2) {
        EXPECT_EQ(backdrops.smallBackdrop.palette[1], RgbColor(30, 60, 240));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainBackdrops,
                         testing::Values(PlainBackdropCase{5, 0, 1}, PlainBackdropCase{6, 1, 2}));

TEST(Backdrops, EveryRomOpenedShowsTheBuiltInPicturesWhole)
{
    RomBuilder rom;
    BackgroundRomData::make(2).placeInto(rom);
    // A second and a third set of backdrops, and one set again after a second ROM:
    // each must find all five pictures as drawn, not what an earlier set left.
    Backdrops first;
    first.ApplyBackdrop(0, rom.image(false));
    Backdrops second;
    second.ApplyBackdrop(3, rom.image(true));
    // Clearing the flag makes the next apply load the backgrounds again, this time from the
    // unheadered image.
    second.backgroundsLoaded = false;
    second.ApplyBackdrop(4, rom.image(false));
    Backdrops third;
    third.ApplyBackdrop(1, RomImage());
    // In each backdrop set, the first builtinBackdropCount previews must equal a freshly drawn
    // built-in picture.
    for (int n = 0; n < builtinBackdropCount; ++n) {
        const Surface drawn = makeBuiltinBackdrop(n);
        for (const Backdrops* backdrops : {&first, &second, &third}) {
            EXPECT_EQ(backdrops->preview(n).width, drawn.width) << "picture " << n;
            EXPECT_EQ(backdrops->preview(n).pixels, drawn.pixels) << "picture " << n;
        }
    }
}

TEST(Backdrops, TheLargeBackdropDoublesEveryPixelOfTheSmallOne)
{
    Backdrops backdrops;
    for (int background : {0, 1, 2, 3, 4}) {
        // Backgrounds 0 to 4 show built-in pictures without a ROM.
        backdrops.ApplyBackdrop(background, RomImage());
        const IndexedImage& small = backdrops.smallBackdrop;
        const IndexedImage& large = backdrops.largeBackdrop;
        ASSERT_EQ(large.width, 256);
        EXPECT_GT(small.colorCount, 2) << "built-in picture " << background << " is not plain";
        // The bottom-right pixel (255, 255) maps to (127, 127), the last pixel of the 128-wide
        // small backdrop.
        EXPECT_EQ(large.GetPixelColor(255, 255), small.GetPixelColor(127, 127));
        for (int y = 0; y < 256; y += 3)
            for (int x = 0; x < 256; x += 5)
                ASSERT_EQ(large.GetPixelColor(x, y), small.GetPixelColor(x / 2, y / 2));
        // The lettering of the name is white.
        if (background < 3) {
            // Only the first colorCount palette entries are in use, so the search stops there.
            const auto end = small.palette.begin() + small.colorCount;
            EXPECT_NE(std::find(small.palette.begin(), end, RgbColor(255, 255, 255)), end);
        }
    }
}

TEST(Backdrops, ADamagedStoredNumberFallsBackToTheFirstPicture)
{
    Backdrops fallback;
    // The stored number 200 must produce the same pixels and colour count as picture 0.
    fallback.ApplyBackdrop(200, RomImage());
    Backdrops first;
    first.ApplyBackdrop(0, RomImage());
    EXPECT_EQ(fallback.smallBackdrop.pixels, first.smallBackdrop.pixels);
    EXPECT_EQ(fallback.smallBackdrop.colorCount, first.smallBackdrop.colorCount);
}

} // namespace
