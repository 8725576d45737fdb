/*
 * Tests MonsterGraphic editing on the sample monster ROM, where entries 0 and 1 share a stored
 * slot, entry 3 is large with 8 colours and entry 4 is small with 16. Each edit is checked against
 * the slot it writes: storedPicture decodes the slot afresh and compares it with the picture
 * shown, so shown and stored data cannot drift apart. Parameterised suites cover molds and stored
 * sizes, image import, and colour renumbering seen through a shared slot. Other tests cover slot
 * allocation, colour depth, resizing, flips, palette choice and export.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "rom/exchange/export_pictures.h"
#include "rom/monster_test_support.h"

namespace {

// The sample ROM loaded once per test; entries 0 and 1 share a slot, entry 3 is
// large with 8 colours, entry 4 small with 16.
class MonsterEditing : public MonsterRomTest {
protected:
    // Writes the sample ROM and loads it into set before each test, so every test starts from the
    // same slots and molds.
    void SetUp() override
    {
        writeRom(MonsterRomData::sample());
        ASSERT_TRUE(loadInto(set));
    }
    // Returns a reference into set, so changes made through it change the set itself.
    MonsterGraphic& entry(int k) { return set->graphic(k); }
    // A picture decoded afresh from the entry's slot, to see what is really stored.
    std::vector<uint8_t> storedPicture(int k)
    {
        // The decode goes through decodedAfresh on the entry's slot, not through the cached
        // picture.
        MonsterGraphic& e = entry(k);
        std::vector<uint8_t> shown = e.picture().pixels;
        std::vector<uint8_t> stored = set->decodedAfresh(e.slotIndex).pixels;
        EXPECT_EQ(stored, shown) << "entry " << k << ": the slot does not hold what is shown";
        return stored;
    }
    // Counts opaque pixels, which for a new or cleared image must be 0.
    static int nonZero(const MonsterGraphic& e)
    {
        return int(std::count_if(e.picture().pixels.begin(), e.picture().pixels.end(), [](uint8_t p) { return p != 0; }));
    }
};

TEST_F(MonsterEditing, AnEditShowsInEveryEntrySharingTheSlotUntilNewImageSeparatesThem)
{
    ASSERT_EQ(entry(0).slotIndex, entry(1).slotIndex);
    // Entry 1 shares the slot, so it sees the pixel, masked to its own colour depth.
    entry(0).setPixel(5, 6, 3);
    EXPECT_EQ(entry(1).getPixel(5, 6), 3 & (entry(1).colourCount() - 1));

    const int slotsBefore = set->slotCount();
    // newImage gives entry 1 a new blank slot, appended at the end, so edits to entry 0 no longer
    // reach it.
    ASSERT_TRUE(entry(1).newImage());
    EXPECT_EQ(entry(1).slotIndex, slotsBefore);
    EXPECT_EQ(set->slotCount(), slotsBefore + 1);
    EXPECT_EQ(nonZero(entry(1)), 0);
    entry(0).setPixel(7, 7, 2);
    EXPECT_EQ(entry(1).getPixel(7, 7), 0);
    EXPECT_EQ(nonZero(entry(1)), 0);
}

TEST_F(MonsterEditing, NewImageIsRefusedWhenEverySlotIsTaken)
{
    int k = 0;
    // Cycles newImage through the entries, each call appending a slot, until the table is full.
    while (set->slotCount() < MonsterSet::maxSlots)
        ASSERT_TRUE(entry(k++ % MonsterSet::entryCount).newImage());
    const uint16_t slotBefore = entry(10).slotIndex;
    entry(10).setPixel(1, 1, 1);
    const std::vector<uint8_t> before = entry(10).picture().pixels;
    // With no slot left, newImage fails and the entry keeps its slot and its picture.
    EXPECT_FALSE(entry(10).newImage());
    EXPECT_EQ(set->slotCount(), MonsterSet::maxSlots);
    EXPECT_EQ(entry(10).slotIndex, slotBefore);
    EXPECT_EQ(entry(10).picture().pixels, before);
}

// Mold, stored size and used extent of pictures with known non-zero tiles.
struct MoldCase {
    // Case label, used as the test name.
    const char* name;
    bool large;
    int colours;
    // Each pixel is set to colour 1 and marks its 8x8 tile as non-empty.
    std::vector<std::pair<int, int>> pixels; // set to colour 1
    // Mold cell numbers row by row: 8 per row for small, 16 for large.
    std::vector<int> expectedCells;
    // Bytes stored in the slot: 32 per tile at 16 colours, 24 at 8 colours.
    int expectedSize;
    // The used extent runs from the top-left corner to the right and bottom edges of the farthest
    // stored tile.
    int extentWidth;
    int extentHeight;
};

// One pixel at (3, 4) inside each of the 16x16 tiles of a large 128x128 picture.
std::vector<std::pair<int, int>> oneInEveryTile()
{
    std::vector<std::pair<int, int>> points;
    for (int ty = 0; ty < 16; ++ty)
        for (int tx = 0; tx < 16; ++tx)
            points.emplace_back(tx * 8 + 3, ty * 8 + 4);
    return points;
}

std::vector<int> allCells(int count)
{
    std::vector<int> cells(size_t(count), 0);
    for (int i = 0; i < count; ++i)
        cells[size_t(i)] = i;
    return cells;
}

class MonsterMolds : public MonsterEditing, public testing::WithParamInterface<MoldCase> {};

TEST_P(MonsterMolds, FollowTheTilesThatHoldAPixel)
{
    const MoldCase& c = GetParam();
    MonsterGraphic& e = entry(4);
    // A new slot keeps the sample's data out of the mold, and the colour count is set before the
    // size.
    ASSERT_TRUE(e.newImage());
    e.setColourCount(c.colours);
    e.setLarge(c.large);
    for (const auto& [x, y] : c.pixels)
        e.setPixel(x, y, 1);

    // Tiles per side: 128 / 8 for large, 64 / 8 for small.
    const int grid = c.large ? 16 : 8;
    // Looks up the cells of the entry's mold in the small or large mold table.
    const uint8_t* cells = set->moldCells(c.large, e.moldIndex());
    ASSERT_NE(cells, nullptr);
    std::vector<int> setCells;
    for (int i = 0; i < grid * grid; ++i)
        if (cells[i])
            setCells.push_back(i);
    EXPECT_EQ(setCells, c.expectedCells);
    EXPECT_EQ(set->slots[e.slotIndex].size, c.expectedSize);
    EXPECT_EQ(set->slots[e.slotIndex].data.size(), size_t(c.expectedSize));
    EXPECT_EQ(e.usedExtent().width, c.extentWidth);
    EXPECT_EQ(e.usedExtent().height, c.extentHeight);
    storedPicture(4);
}

// Pixel (63, 63) is small tile (7, 7), cell 63; two tiles at 32 bytes give 64; 256 tiles give
// 8192; (0, 127) is large cell 15 * 16 = 240. A blank picture still keeps cell 0 and one tile.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonsterMolds,
    testing::Values(MoldCase{"BottomRightPixel16", false, 16, {{63, 63}}, {63}, 32, 64, 64},
                    MoldCase{"BottomRightPixel8", false, 8, {{63, 63}}, {63}, 24, 64, 64},
                    MoldCase{"Blank", false, 16, {}, {0}, 32, 8, 8},
                    MoldCase{"TwoTilesInARow", false, 16, {{9, 0}, {20, 7}}, {1, 2}, 64, 24, 8},
                    MoldCase{"LargeEveryTile", true, 16, oneInEveryTile(), allCells(256), 8192, 128, 128},
                    MoldCase{"LargeBottomLeft", true, 8, {{0, 127}}, {240}, 24, 8, 128}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterEditing, EqualMoldsAreSharedAndNewOnesAppended)
{
    ASSERT_TRUE(entry(4).newImage());
    // Entry 4's new mold, with cell 63 alone, is not yet in the table, so it is appended at index
    // before.
    const int before = set->smallMoldCount();
    entry(4).setPixel(63, 63, 1);
    const int appended = entry(4).moldIndex();
    EXPECT_EQ(appended, before);
    ASSERT_TRUE(entry(5).newImage());
    // Pixel (60, 60) is also in tile (7, 7), so entry 5 gets the same mold and no second one is
    // appended.
    EXPECT_EQ(entry(5).setPixel(60, 60, 2), appended);
    EXPECT_EQ(set->smallMoldCount(), before + 1);
}

TEST_F(MonsterEditing, EightColoursDropBitThree)
{
    MonsterGraphic& e = entry(4);
    ASSERT_EQ(e.colourCount(), 16);
    ASSERT_TRUE(e.newImage());
    // Row 0 holds colours 0 to 15 before the depth drops.
    for (int i = 0; i < 16; ++i)
        e.setPixel(i, 0, uint8_t(i));
    // At 8 colours each pixel keeps only its low three bits, so 13 reads as 5.
    e.setColourCount(8);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(e.getPixel(i, 0), i & 7) << i;
    EXPECT_EQ(set->slots[e.slotIndex].colourCount, 8);
    EXPECT_EQ(e.picture().colorCount, 8);
    // The brush cannot put a colour the depth does not hold.
    e.setPixel(20, 0, 13);
    // At 8 colours the brush is masked too, so 13 is written as 5.
    EXPECT_EQ(e.getPixel(20, 0), 13 & 7);
}

TEST_F(MonsterEditing, GoingSmallKeepsTheTopLeftQuarterAndGoingLargePadsWithZero)
{
    MonsterGraphic& e = entry(3);
    ASSERT_TRUE(e.isLarge());
    // Only (10, 10) lies in the top-left 64x64 quarter; the other two pixels are outside it.
    e.setPixel(10, 10, 1);
    e.setPixel(100, 10, 2);
    e.setPixel(10, 100, 3);
    std::vector<uint8_t> quarter(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            quarter[size_t(y * 64 + x)] = e.getPixel(x, y);

    // Going small keeps exactly the top-left quarter, and the slot is stored small.
    e.setLarge(false);
    EXPECT_EQ(e.picture().width, 64);
    EXPECT_EQ(e.picture().pixels, quarter);
    EXPECT_FALSE(set->slots[e.slotIndex].isLarge);
    storedPicture(3);

    // Going large again pads the new area with 0, so the pixels dropped earlier do not come back.
    e.setLarge(true);
    EXPECT_EQ(e.picture().width, 128);
    EXPECT_EQ(e.getPixel(10, 10), 1);
    EXPECT_EQ(e.getPixel(100, 10), 0);
    EXPECT_EQ(e.getPixel(10, 100), 0);
    storedPicture(3);
}

TEST_F(MonsterEditing, PixelsOutsideThePictureReadZeroAndAreNotWritten)
{
    MonsterGraphic& e = entry(4);
    const std::vector<uint8_t> before = e.picture().pixels;
    // Each point is one step outside the 64x64 small picture.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {64, 0}, {0, 64}}) {
        EXPECT_EQ(e.getPixel(x, y), 0);
        e.setPixel(x, y, 5);
    }
    EXPECT_EQ(e.picture().pixels, before);
}

struct ImportCase {
    const char* name;
    // Entry 4 is small and entry 3 is large, so each case can check that import changes the size.
    int startEntry; // 4 is small, 3 is large
    int width;
    int height;
    int colours;
    bool expectLarge;
    int expectColours;
};

class MonsterImport : public MonsterEditing, public testing::WithParamInterface<ImportCase> {};

TEST_P(MonsterImport, SizeAndDepthFollowThePicture)
{
    const ImportCase& c = GetParam();
    IndexedImage picture;
    ASSERT_TRUE(picture.Create(c.width, c.height));
    // The palette gains colours 1 onward until it can hold c.colours colours.
    for (int i = 1; i < c.colours; ++i)
        picture.FindOrAddColor(RgbColor(uint8_t(i * 8), uint8_t(255 - i * 8), 64));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            picture.setPixel(x, y, uint8_t((x + 2 * y) % c.colours));

    MonsterGraphic& e = entry(c.startEntry);
    ASSERT_TRUE(e.importImage(picture));
    // The mold is rebuilt from the imported pixels before the slot is compared.
    e.updateMold();
    EXPECT_EQ(e.isLarge(), c.expectLarge);
    EXPECT_EQ(e.colourCount(), c.expectColours);
    for (int y = 0; y < e.picture().height; ++y)
        for (int x = 0; x < e.picture().width; ++x)
            ASSERT_EQ(e.getPixel(x, y), x < c.width && y < c.height ? picture.pixel(x, y) : 0) << x << "," << y;
    for (int i = 0; i < c.expectColours; ++i) {
        // The imported colours are written into the entry's row of the palette table as well as
        // its picture.
        EXPECT_EQ(set->palettes(e.paletteIndex, i), picture.palette[size_t(i)]) << i;
        EXPECT_EQ(e.picture().palette[size_t(i)], picture.palette[size_t(i)]) << i;
    }
    storedPicture(c.startEntry);
}

// Width 100 is over 64, so the result is large; 60x60 fits, so it is small; 9 colours need 16; 5
// colours fit in 8.
INSTANTIATE_TEST_SUITE_P(Cases, MonsterImport,
                         testing::Values(ImportCase{"WideIntoSmallBecomesLarge", 4, 100, 40, 16, true, 16},
                                         ImportCase{"SquareIntoLargeBecomesSmall", 3, 60, 60, 8, false, 8},
                                         ImportCase{"NineColoursNeedSixteen", 3, 64, 64, 9, false, 16},
                                         ImportCase{"TallFullSize", 4, 128, 128, 5, true, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterEditing, ImportRefusesWhatTheStoredFormCannotHold)
{
    IndexedImage tooWide;
    // 129 columns are one more than a large picture holds.
    tooWide.Create(129, 8);
    IndexedImage tooManyColours;
    tooManyColours.Create(8, 8);
    // Sixteen distinct colours are added on top of what Create leaves in the palette.
    for (int i = 1; i < 17; ++i)
        tooManyColours.FindOrAddColor(RgbColor(uint8_t(i), 0, 0));
    const std::vector<uint8_t> before = entry(4).picture().pixels;
    EXPECT_FALSE(entry(4).importImage(tooWide));
    EXPECT_FALSE(entry(4).importImage(tooManyColours));
    EXPECT_FALSE(entry(4).importImage(IndexedImage{}));
    // Each refused import leaves the pixels as they were.
    EXPECT_EQ(entry(4).picture().pixels, before);
}

TEST_F(MonsterEditing, CopyFromTakesPictureAndColoursIntoItsOwnSlot)
{
    // Between entries sharing a slot nothing changes.
    const std::vector<uint8_t> shared = entry(1).picture().pixels;
    const RgbColor colourBefore = set->palettes(entry(1).paletteIndex, 1);
    // Entries 0 and 1 already share a slot, so the copy changes neither the pixels nor the
    // colours.
    entry(1).copyFrom(0);
    EXPECT_EQ(entry(1).picture().pixels, shared);
    EXPECT_EQ(set->palettes(entry(1).paletteIndex, 1), colourBefore);

    MonsterGraphic& target = entry(4);
    const MonsterGraphic& source = entry(3); // large, 8 colours
    const uint16_t sourceSlot = source.slotIndex;
    const std::vector<uint8_t> sourceData = set->slots[sourceSlot].data;
    // The copy takes size, depth, pixels and colours into a slot of entry 4's own and leaves the
    // source slot's bytes untouched.
    target.copyFrom(3);
    EXPECT_TRUE(target.isLarge());
    EXPECT_EQ(target.colourCount(), 8);
    EXPECT_EQ(target.picture().pixels, source.picture().pixels);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(set->palettes(target.paletteIndex, i), set->palettes(source.paletteIndex, i)) << i;
    EXPECT_NE(target.slotIndex, sourceSlot);
    EXPECT_EQ(set->slots[sourceSlot].data, sourceData);
    storedPicture(4);
}

TEST_F(MonsterEditing, FlipMirrorsWithinTheContentAnchoredTopLeft)
{
    MonsterGraphic& e = entry(4);
    ASSERT_TRUE(e.newImage());
    // The content spans columns 0 to 9 and rows 0 to 2, so a horizontal flip maps x to 9 - x and a
    // vertical one maps y to 2 - y.
    e.setPixel(0, 0, 1);
    e.setPixel(9, 2, 2);
    e.flip(FlipDirection::Horizontal);
    EXPECT_EQ(e.getPixel(9, 0), 1);
    EXPECT_EQ(e.getPixel(0, 2), 2);
    e.flip(FlipDirection::Vertical);
    // After both flips, (0, 0) has gone to (9, 2) and (9, 2) has come back to (0, 0).
    EXPECT_EQ(e.getPixel(9, 2), 1);
    EXPECT_EQ(e.getPixel(0, 0), 2);
    storedPicture(4);
}

TEST_F(MonsterEditing, TransparentColourSwapsInsideStoredTilesOnly)
{
    MonsterGraphic& e = entry(4);
    ASSERT_TRUE(e.newImage());
    e.setPixel(0, 0, 5);
    e.setPixel(1, 0, 0);
    const RgbColor colour0 = set->palettes(e.paletteIndex, 0);
    const RgbColor colour5 = set->palettes(e.paletteIndex, 5);
    // Indices 0 and 5 are swapped both in the stored pixels and in the palette, so the colours on
    // screen do not change.
    e.setTransparentColour(5);
    EXPECT_EQ(e.getPixel(0, 0), 0);
    EXPECT_EQ(e.getPixel(1, 0), 5);
    // Tile (5, 5) holds no pixel, so the mold does not store it and its 0 does not become 5.
    EXPECT_EQ(e.getPixel(40, 40), 0); // a tile the mold does not store stays transparent
    EXPECT_EQ(set->palettes(e.paletteIndex, 0), colour5);
    EXPECT_EQ(set->palettes(e.paletteIndex, 5), colour0);
    EXPECT_EQ(e.picture().palette[0], colour5);
    storedPicture(4);
}

// Entries 0 and 1 show one stored graphic; here they are drawn with one palette too.
// An operation on entry 0 that renumbers colours (pixels and palette together) shows
// on entry 1 exactly as on entry 0: every pixel opaque before and after keeps its
// colour, never an old number shown in the new colours.
struct RenumberCase {
    const char* name;
    std::function<void(MonsterGraphic&)> renumber;
};

// Runs each renumbering case against the shared slot of entries 0 and 1.
class ColoursRenumbered : public MonsterEditing, public testing::WithParamInterface<RenumberCase> {};

TEST_P(ColoursRenumbered, ShowOnAnEntrySharingSlotAndPaletteAsOnTheEditedOne)
{
    MonsterGraphic& edited = entry(0);
    MonsterGraphic& sharing = entry(1);
    ASSERT_EQ(edited.slotIndex, sharing.slotIndex);
    // With the palette shared as well, the two entries must export the same picture.
    sharing.setPaletteIndex(edited.paletteIndex);
    const IndexedImage before = monsterExportPicture(sharing);
    ASSERT_TRUE(before.hasPixels());

    GetParam().renumber(edited);

    const IndexedImage after = monsterExportPicture(sharing);
    const IndexedImage editedAfter = monsterExportPicture(edited);
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    EXPECT_EQ(after.pixels, editedAfter.pixels);
    EXPECT_TRUE(after.palette == editedAfter.palette);
    EXPECT_NE(after.pixels, before.pixels) << "the case renumbers no pixel of the shared picture";
    int opaqueBoth = 0;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            // A pixel made transparent or newly shown has no colour to compare, so it is skipped.
            if (before.pixel(x, y) == 0 || after.pixel(x, y) == 0)
                continue; // made transparent, or shown where it was transparent
            ++opaqueBoth;
            // Colour numbers may change, but the RGB that a lasting opaque pixel shows must not.
            ASSERT_EQ(after.palette[after.pixel(x, y)], before.palette[before.pixel(x, y)]) << x << ", " << y;
        }
    }
    // At least one pixel must be compared, or the check above would pass without testing anything.
    EXPECT_GT(opaqueBoth, 0);
}

// Calling setTransparentColour twice checks that renumbering also holds after one swap has already
// happened.
INSTANTIATE_TEST_SUITE_P(
    Operations, ColoursRenumbered,
    testing::Values(RenumberCase{"Transparent", [](MonsterGraphic& e) { e.setTransparentColour(1); }},
                    RenumberCase{"TransparentTwice",
                                 [](MonsterGraphic& e) {
                                     e.setTransparentColour(1);
                                     e.setTransparentColour(2);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterEditing, PaletteChoiceStaysInsideTheTable)
{
    MonsterGraphic& e = entry(4); // 16 colours
    e.setPaletteIndex(0x2A5);
    EXPECT_EQ(e.paletteIndex, 0x2A5);
    // Palette rows are 8 entries apart, so colour 9 of palette 0x2A5 is table entry 0x2A5 * 8 + 9.
    EXPECT_EQ(e.picture().palette[9], set->paletteTable[0x2A5 * 8 + 9]);
    e.setPaletteIndex(5000);
    // Out-of-range choices are clamped; the top is paletteCount - 2, which leaves room for the 16
    // colours read across two rows of 8.
    EXPECT_EQ(e.paletteIndex, MonsterSet::paletteCount - 2);
    e.setPaletteIndex(-3);
    EXPECT_EQ(e.paletteIndex, 0);
    // Reading past the table gives a default RgbColor.
    RgbColor outside = set->palettes(MonsterSet::paletteCount, 0);
    EXPECT_EQ(outside, RgbColor{});
}

TEST_F(MonsterEditing, SetSlotShowsAnotherStoredGraphicWithTheEntrysPalette)
{
    MonsterGraphic& e = entry(4);
    const int palette = e.paletteIndex;
    // The entry now shows slot 3's picture and size but keeps its own palette; slot indices
    // outside 0 to slotCount - 1 are refused.
    ASSERT_TRUE(e.setSlot(entry(3).slotIndex));
    EXPECT_EQ(e.picture().pixels, entry(3).picture().pixels);
    EXPECT_TRUE(e.isLarge());
    EXPECT_EQ(e.paletteIndex, palette);
    EXPECT_FALSE(e.setSlot(set->slotCount()));
    EXPECT_FALSE(e.setSlot(-1));
}

TEST_F(MonsterEditing, ClearKeepsTheSlotAndStoresOneTile)
{
    MonsterGraphic& e = entry(4);
    const uint16_t slot = e.slotIndex;
    // Clearing keeps the slot but shrinks it to one 16-colour tile, 32 bytes.
    e.clearImage();
    EXPECT_EQ(e.slotIndex, slot);
    EXPECT_EQ(nonZero(e), 0);
    EXPECT_EQ(set->slots[slot].size, 32);
}

TEST_F(MonsterEditing, ExportPictureIsTheUsedBlockWithTheEntrysColours)
{
    MonsterGraphic& e = entry(4);
    ASSERT_TRUE(e.newImage());
    // Pixel x 20 lies in tile column 2 and y 30 in tile row 3, so the export is 3 by 4 tiles,
    // 24x32.
    e.setPixel(20, 5, 7);
    e.setPixel(3, 30, 2);
    set->palettes(e.paletteIndex, 7) = RgbColor(8, 16, 24);
    const IndexedImage picture = monsterExportPicture(e);
    EXPECT_EQ(picture.width, 24);
    EXPECT_EQ(picture.height, 32);
    EXPECT_EQ(picture.colorCount, 16);
    EXPECT_EQ(picture.pixel(20, 5), 7);
    EXPECT_EQ(picture.pixel(3, 30), 2);
    EXPECT_EQ(picture.palette[7], RgbColor(8, 16, 24));
}

} // namespace
