/*
 * Tests saving a monster set back into an expanded-layout ROM. The records sit at 0x127000, the
 * palettes at 0x127820, the mold pointers and molds at 0x31A820 in bank 0x310000, and the graphics
 * at 0x320000. Each test fills the fixture's image with writeRom, loads it with loadInto, edits
 * the set, then saves through pageSave or saveToRom. They check round trips with and without a
 * copier header, that nothing outside the written ranges changes, and how records and mold tables
 * are laid out. They also check that every over-limit save is refused and leaves both file and set
 * as they were, and how compaction drops unused slots and renumbers molds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "rom/monsters/monster_snapshot.h"
#include "rom/monster_test_support.h"
#include "support/file_bytes.h"

namespace {

struct ByteRange {
    uint32_t begin; // ROM offsets, end exclusive
    uint32_t end;
};

// First file position outside the given ROM ranges where the files differ, or -1.
int64_t firstDifferenceOutside(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                               const std::vector<ByteRange>& written, bool headered)
{
    // Files of different length differ first where the shorter one ends; for example, 100 against
    // 120 bytes returns 100.
    if (before.size() != after.size())
        return int64_t(std::min(before.size(), after.size()));
    const int64_t header = headered ? 512 : 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i])
            continue;
        // File position minus the 512-byte copier header gives the ROM offset that the ranges use.
        const int64_t rom = int64_t(i) - header;
        const bool inside = std::any_of(written.begin(), written.end(), [rom](const ByteRange& r) {
            return rom >= int64_t(r.begin) && rom < int64_t(r.end);
        });
        if (!inside)
            return int64_t(i);
    }
    return -1;
}

uint16_t wordAt(const std::vector<uint8_t>& file, uint32_t romOffset, bool headered = true)
{
    const size_t at = romOffset + (headered ? 512u : 0u);
    // Little-endian: the low byte comes first.
    return uint16_t(file[at] | file[at + 1] << 8);
}

// A 128x128, 16-colour picture with a non-zero pixel in every tile but the ones
// listed, so it stores 256 tiles less those.
IndexedImage fullPicture(int blankTiles = 0)
{
    IndexedImage picture;
    picture.Create(128, 128);
    // Colour 0 plus 15 added colours give 16, so the picture is stored at 32 bytes a tile: 256
    // tiles make 8192 bytes.
    for (int i = 1; i < 16; ++i)
        picture.FindOrAddColor(RgbColor(uint8_t(i * 16), 8, 8));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            picture.setPixel(x, y, uint8_t(1 + (x + y) % 15));
    // Blank tiles are cleared along the bottom tile row, from the right: t = 0 clears x 120..127,
    // t = 1 clears x 112..119, at y 120..127.
    for (int t = 0; t < blankTiles; ++t)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                picture.setPixel(120 - 8 * t + x, 120 + y, 0);
    return picture;
}

template <size_t cells>
std::array<uint8_t, cells> numberedMold(int n)
{
    // Distinct for every n below 2^(cells/2), never the top-left tile alone.
    std::array<uint8_t, cells> mold{};
    // The last cell is always set, so no numbered mold is empty.
    mold[cells - 1] = 1;
    // Bit b of n goes to cell cells/2 + b. For a small mold and n = 5, cells 32 and 34 are set,
    // plus cell 63.
    for (size_t bit = 0; bit < cells / 2 && bit < 31; ++bit)
        mold[cells / 2 + bit] = (n >> bit) & 1;
    return mold;
}


class MonsterSave : public MonsterRomTest, public testing::WithParamInterface<bool> {
protected:
    // The per-entry fields a reload must reproduce, plus the whole palette table.
    struct Snapshot {
        std::vector<std::vector<uint8_t>> pixels;
        std::vector<int> colourCounts, paletteIndices;
        std::vector<bool> large;
        std::vector<RgbColor> palettes;
    };
    static Snapshot snapshot(const MonsterSet& s)
    {
        Snapshot shot;
        for (const MonsterGraphic& e : s.graphics) {
            shot.pixels.push_back(e.picture().pixels);
            shot.colourCounts.push_back(e.colourCount());
            shot.paletteIndices.push_back(e.paletteIndex);
            shot.large.push_back(e.isLarge());
        }
        shot.palettes.assign(s.paletteTable.begin(), s.paletteTable.end());
        return shot;
    }
    // The ROM ranges a save of this set writes (taken before the reload).
    static std::vector<ByteRange> writtenAreas(const MonsterSet& s)
    {
        // Graphics are written from 0x320000 as the sizes of all in-use slots put end to end.
        uint32_t graphicsBytes = 0;
        for (int i = 0; i < s.slotCount(); ++i)
            if (s.slots[size_t(i)].inUse)
                graphicsBytes += s.slots[size_t(i)].size;
        // The small molds are padded to 128 when there are fewer than 128 small and fewer than 54
        // large, the rule checked by MonsterMoldLayout.
        const size_t small = s.smallMolds.size() < 128 && s.largeMolds.size() < 54 ? 128 : s.smallMolds.size();
        // Small molds take 8 bytes and large ones 32, starting after the 4 bytes of mold pointers
        // at 0x31A820.
        const uint32_t moldEnd = 0x31A824 + uint32_t(small * 8 + s.largeMolds.size() * 32);
        // There are 415 five-byte records and 0x3000 bytes of palettes.
        return {{0x127000, 0x127000 + 415 * 5}, {0x127820, 0x127820 + 0x3000}, {0x31A820, moldEnd},
                {0x320000, 0x320000 + graphicsBytes}};
    }
};

TEST_P(MonsterSave, RoundTripKeepsEveryEditAndTouchesNothingElse)
{
    const bool headered = GetParam();
    writeRom(MonsterRomData::sample(), headered);
    // Bytes the save must leave alone, right next to the areas it writes.
    {
        std::vector<uint8_t> file = image.fileBytes();
        const size_t h = headered ? 512 : 0;
        // Each marker sits right next to an area. 0x126FFF is before the records, and 0x12781B is
        // the first byte after 415 × 5 = 0x81B bytes of records. 0x12781F and 0x12A820 bound the
        // palettes. 0x31A81F is before the molds, and 0x31BC24 is 0x1400 past the molds' start.
        // 0x31FFFF is before the graphics, and 0x3673C0 is 0x473C0 past them.
        for (uint32_t rom : {0x126FFFu, 0x12781Bu, 0x12781Fu, 0x12A820u, 0x31A81Fu, 0x31BC24u, 0x31FFFFu, 0x3673C0u})
            file[rom + h] = 0x5C;
        // Rebuilds the image from the marked bytes with the same copier header.
        image = RomImage(file, image.copierHeader());
    }
    ASSERT_TRUE(loadInto(set));
    const std::vector<uint8_t> original = image.fileBytes();

    // The edits cover, one each: a pixel, a palette colour, the large flag, the colour count, a
    // new image, an import whose blank tiles change the mold, a palette index above one byte, and
    // a flip.
    set->graphic(5).setPixel(2, 3, 9);
    set->palettes(set->graphic(6).paletteIndex, 2) = RgbColor(248, 0, 128);
    set->graphic(7).setLarge(true);
    set->graphic(7).setPixel(120, 120, 3);
    set->graphic(9).setColourCount(16);
    set->graphic(9).setPixel(1, 1, 12);
    ASSERT_TRUE(set->graphic(1).newImage());
    set->graphic(1).setPixel(30, 30, 4);
    ASSERT_TRUE(set->graphic(12).importImage(fullPicture(3)));
    set->graphic(12).updateMold();
    set->graphic(2).setPaletteIndex(0x2A5);
    set->graphic(3).flip(FlipDirection::Horizontal);

    const OperationResult result = pageSave();
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.message, "");
    const Snapshot edited = snapshot(*set);
    const std::vector<ByteRange> written = writtenAreas(*set);
    const std::vector<uint8_t> saved = image.fileBytes();
    // No byte outside the written ranges changed, the 0x5C markers included.
    EXPECT_EQ(firstDifferenceOutside(original, saved, written, headered), -1);

    std::unique_ptr<MonsterSet> reloaded;
    ASSERT_TRUE(loadInto(reloaded));
    const Snapshot back = snapshot(*reloaded);
    for (int k = 0; k < MonsterSet::entryCount; ++k) {
        SCOPED_TRACE("entry " + std::to_string(k));
        EXPECT_EQ(back.pixels[size_t(k)], edited.pixels[size_t(k)]);
        EXPECT_EQ(back.colourCounts[size_t(k)], edited.colourCounts[size_t(k)]);
        EXPECT_EQ(back.paletteIndices[size_t(k)], edited.paletteIndices[size_t(k)]);
        EXPECT_EQ(back.large[size_t(k)], edited.large[size_t(k)]);
    }
    EXPECT_EQ(back.palettes, edited.palettes);
    // Entry 1's new image gives it a slot of its own.
    EXPECT_NE(reloaded->graphic(0).slotIndex, reloaded->graphic(1).slotIndex);
    EXPECT_EQ(reloaded->graphic(2).paletteIndex, 0x2A5);

    // Saving again after the reload, with no edit, writes the very same bytes.
    set = std::move(reloaded);
    ASSERT_TRUE(pageSave().ok);
    // A second save with no edit writes the same bytes, so loading and saving is stable.
    EXPECT_EQ(image.fileBytes(), saved);
}

TEST_P(MonsterSave, UneditedSetSavesItsOwnLoadAgain)
{
    writeRom(MonsterRomData::sample(), GetParam());
    ASSERT_TRUE(loadInto(set));
    const Snapshot loaded = snapshot(*set);
    ASSERT_TRUE(pageSave().ok);
    ASSERT_TRUE(loadInto(set));
    const Snapshot back = snapshot(*set);
    EXPECT_EQ(back.pixels, loaded.pixels);
    EXPECT_EQ(back.paletteIndices, loaded.paletteIndices);
    EXPECT_EQ(back.palettes, loaded.palettes);
}

INSTANTIATE_TEST_SUITE_P(CopierHeader, MonsterSave, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Headered") : std::string("Unheadered"); });

TEST_F(MonsterRomTest, RecordsCarryEachEntrysFieldsAndTheirSlotsPointer)
{
    writeRom(singleGraphicData());
    ASSERT_TRUE(loadInto(set));
    // Large molds 0..11 are filled in first, so the two-tile mold pushed next gets index 12.
    while (set->largeMoldCount() < 12)
        set->largeMolds.push_back(numberedMold<256>(set->largeMoldCount() + 1));
    MonsterSet::LargeMold twoTiles{};
    twoTiles[0] = twoTiles[1] = 1;
    set->largeMolds.push_back(twoTiles); // mold 12

    MonsterGraphic& large = set->graphic(20);
    ASSERT_TRUE(large.newImage());
    large.setLarge(true);
    large.setPixel(0, 0, 1);
    // Pixels at x 0 and x 8 fall in the first two tiles, the same cells as twoTiles, so the
    // picture takes mold 12.
    large.setPixel(8, 0, 1);
    large.setPaletteIndex(0x2A5);
    ASSERT_EQ(large.moldIndex(), 12);
    ASSERT_EQ(large.colourCount(), 16);
    MonsterGraphic& eight = set->graphic(22);
    ASSERT_TRUE(eight.newImage());
    eight.setColourCount(8);
    eight.setPixel(1, 1, 7);

    ASSERT_TRUE(set->saveToRom(image).ok);
    const std::vector<uint8_t> file = image.fileBytes();
    auto record = [&](int k) {
        const size_t at = 512 + 0x127000 + size_t(k) * 5;
        return std::vector<uint8_t>(file.begin() + ptrdiff_t(at), file.begin() + ptrdiff_t(at + 5));
    };
    // Slot 0 (two tiles, 64 bytes) goes first, entry 20's slot right behind it.
    EXPECT_EQ(record(20), (std::vector<uint8_t>{0x08, 0x00, 0x82, 0xA5, 0x0C}));
    // Entry 20's two 16-colour tiles take 64 bytes, so entry 22 starts 128 bytes in: 128 / 8 =
    // 0x10. Its high byte 0x80 marks the 8-colour picture. The last byte is mold 1, the mold added
    // for its one tile.
    EXPECT_EQ(record(22), (std::vector<uint8_t>{0x08 + 0x40 / 8, 0x80, 0x00, 0x00, 0x01}));
    // Entries left untouched still point at slot 0, at offset 0.
    EXPECT_EQ(record(0), record(21));
    EXPECT_EQ(record(0)[0], 0);
    // The small molds start at 0xA824, 4 bytes into 0xA820.
    EXPECT_EQ(wordAt(file, 0x31A820), 0xA824);
}

struct MoldLayoutCase {
    const char* name;
    int smallMolds;
    int largeMolds;
    uint16_t largeStartWord;
};

class MonsterMoldLayout : public MonsterRomTest, public testing::WithParamInterface<MoldLayoutCase> {};

TEST_P(MonsterMoldLayout, SmallMoldsArePaddedTo128OnlyWhenBothKindsAreFew)
{
    const MoldLayoutCase& c = GetParam();
    writeRom(singleGraphicData());
    ASSERT_TRUE(loadInto(set));
    ASSERT_EQ(set->smallMoldCount(), 1);
    while (set->smallMoldCount() < c.smallMolds)
        set->smallMolds.push_back(numberedMold<64>(set->smallMoldCount()));
    while (set->largeMoldCount() < c.largeMolds)
        set->largeMolds.push_back(numberedMold<256>(set->largeMoldCount() + 1));
    ASSERT_TRUE(set->saveToRom(image).ok);

    const std::vector<uint8_t> file = image.fileBytes();
    // Worked starts: 10 small padded to 128 give 0xA824 + 128 × 8 = 0xAC24. 130 small give 0xAC34.
    // 10 small with 54 large are not padded: 0xA824 + 0x50 = 0xA874.
    EXPECT_EQ(wordAt(file, 0x31A820), 0xA824);
    EXPECT_EQ(wordAt(file, 0x31A822), c.largeStartWord);
    size_t at = 512 + 0x31A824;
    for (const auto& mold : set->smallMolds) {
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + ptrdiff_t(at), file.begin() + ptrdiff_t(at + 8)), packMoldCells(mold.data(), mold.size()));
        at += 8;
    }
    // The mold pointer words are offsets within bank 0x310000.
    const size_t largeStart = 512 + 0x310000 + c.largeStartWord;
    EXPECT_TRUE(std::all_of(file.begin() + ptrdiff_t(at), file.begin() + ptrdiff_t(largeStart),
                            [](uint8_t b) { return b == 0; }))
        << "padding molds are empty";
    at = largeStart;
    for (const auto& mold : set->largeMolds) {
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + ptrdiff_t(at), file.begin() + ptrdiff_t(at + 32)), packMoldCells(mold.data(), mold.size()));
        at += 32;
    }
    ASSERT_TRUE(loadInto(set));
    // A reload counts the padding molds, so few molds come back as 128.
    EXPECT_EQ(set->smallMoldCount(), std::max(c.smallMolds, c.smallMolds < 128 && c.largeMolds < 54 ? 128 : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, MonsterMoldLayout,
                         testing::Values(MoldLayoutCase{"FewOfBoth", 10, 3, 0xAC24},
                                         MoldLayoutCase{"JustUnderBothLimits", 127, 53, 0xAC24},
                                         MoldLayoutCase{"ManySmall", 130, 3, 0xAC34},
                                         MoldLayoutCase{"ManyLarge", 10, 54, 0xA874}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save either writes everything or, refused, leaves the file byte for byte.
struct SaveLimitCase {
    const char* name;
    std::function<void(MonsterSet&)> arrange;
    const char* expectedMessage; // empty: the save goes through
};

void fullPictures(MonsterSet& s, int count, int lastBlankTiles = 0)
{
    const IndexedImage full = fullPicture();
    const IndexedImage last = fullPicture(lastBlankTiles);
    for (int k = 0; k < count; ++k) {
        MonsterGraphic& e = s.graphic(k);
        ASSERT_TRUE(e.newImage());
        // Only the last picture carries the blank tiles, which shortens the graphics by 32 bytes a
        // tile.
        ASSERT_TRUE(e.importImage(k == count - 1 ? last : full));
    }
}

void addSmallMolds(MonsterSet& s, int total)
{
    while (s.smallMoldCount() < total)
        s.smallMolds.push_back(numberedMold<64>(s.smallMoldCount()));
}

void addLargeMolds(MonsterSet& s, int total)
{
    while (s.largeMoldCount() < total)
        s.largeMolds.push_back(numberedMold<256>(s.largeMoldCount() + 1));
}

// Entry 5 gets a picture of its own whose mold lands at the given index.
void entryWithMold(MonsterSet& s, int moldIndex)
{
    // Makes indices 0..moldIndex−1 exist, so the entry's own mold is appended at moldIndex.
    addSmallMolds(s, moldIndex);
    MonsterGraphic& e = s.graphic(5);
    ASSERT_TRUE(e.newImage());
    e.setPixel(0, 0, 0);
    // Cells 7 and 56 without cell 63 match no numbered mold, so a new mold is appended.
    if (e.moldIndex() != moldIndex) {
        e.setPixel(63, 0, 1);
        e.setPixel(0, 63, 1);
    }
    ASSERT_EQ(e.moldIndex(), moldIndex);
}

const char* const room =
    "Not enough room in ROM to save the monster data. You must delete one or more monster images before saving.";

const SaveLimitCase saveLimitCases[] = {
    // 36 full pictures take 36 x 8192 bytes, above the 0x473C0 the area holds.
    {"GraphicsBeyondTheArea", [](MonsterSet& s) { fullPictures(s, 36); }, room},
    // 32 full pictures fill 0x40000 bytes; the shared slot behind them could not be named.
    {"SlotStartBeyondThePointersReach", [](MonsterSet& s) { fullPictures(s, 32); }, room},
    {"LastSlotStartJustInsideThePointersReach", [](MonsterSet& s) { fullPictures(s, 32, 1); }, ""},
    {"SmallMoldsBeyondTheMoldArea", [](MonsterSet& s) { addSmallMolds(s, 641); }, "Too much mold data"},
    {"SmallMoldsFillingTheMoldArea", [](MonsterSet& s) { addSmallMolds(s, 640); }, ""},
    {"LargeMoldsBeyondTheMoldArea", [](MonsterSet& s) { addSmallMolds(s, 100); addLargeMolds(s, 136); }, "Too much mold data"},
    {"LargeMoldsFillingTheMoldArea", [](MonsterSet& s) { addSmallMolds(s, 100); addLargeMolds(s, 135); }, ""},
    {"MoldIndexAboveOneByte", [](MonsterSet& s) { entryWithMold(s, 256); }, "Too much mold data"},
    {"MoldIndexFillingOneByte", [](MonsterSet& s) { entryWithMold(s, 255); }, ""},
};

class MonsterSaveLimits : public MonsterRomTest, public testing::WithParamInterface<SaveLimitCase> {};

TEST_P(MonsterSaveLimits, RefusalsWriteNothing)
{
    const SaveLimitCase& c = GetParam();
    writeRom(singleGraphicData());
    ASSERT_TRUE(loadInto(set));
    c.arrange(*set);
    // An ASSERT inside a helper only returns from the helper, so the test itself stops here.
    if (HasFatalFailure())
        return;
    const std::vector<uint8_t> before = image.fileBytes();
    const OperationResult result = set->saveToRom(image);
    // A refusal starts with the message the user knows; room refusals add the figures.
    if (std::string(c.expectedMessage).empty())
        EXPECT_EQ(result.message, "");
    else
        EXPECT_EQ(result.message.rfind(c.expectedMessage, 0), 0u) << result.message;
    if (std::string(c.expectedMessage).empty()) {
        EXPECT_TRUE(result.ok);
        // A save that goes through must have changed the file.
        EXPECT_NE(image.fileBytes(), before);
        EXPECT_TRUE(loadInto(set));
    } else {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(image.fileBytes(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MonsterSaveLimits, testing::ValuesIn(saveLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterRomTest, ARefusedSaveLeavesTheSetAsItWas)
{
    writeRom(singleGraphicData());
    ASSERT_TRUE(loadInto(set));
    fullPictures(*set, 36); // more than the graphics area holds
    // Entry 40 leaves a slot of its own that no entry shows any more: a compaction
    // would drop it, and choosing it again would decode it with a stale mold.
    MonsterGraphic& wanderer = set->graphic(40);
    ASSERT_TRUE(wanderer.newImage());
    wanderer.setPixel(9, 9, 3);
    // setSlot(0) leaves the wanderer's own slot with no entry showing it.
    const int droppedSlot = wanderer.slotIndex;
    ASSERT_TRUE(wanderer.setSlot(0));

    const MonsterSnapshot before = set->snapshot(nullptr);
    const int64_t freeBefore = set->freeSpace();
    const std::vector<uint8_t> fileBefore = image.fileBytes();
    const OperationResult refused = pageSave();
    EXPECT_EQ(refused.message.rfind(room, 0), 0u) << refused.message;
    EXPECT_EQ(image.fileBytes(), fileBefore);
    EXPECT_TRUE(set->snapshot(nullptr) == before) << "a refused save changed the set";
    EXPECT_EQ(set->freeSpace(), freeBefore);
    // The dropped slot survived the refusal with its pixels and mold.
    ASSERT_TRUE(wanderer.setSlot(droppedSlot));
    EXPECT_EQ(wanderer.getPixel(9, 9), 3);

    // Once there is room, the next save goes through.
    for (int k = 0; k < 8; ++k) {
        // With 8 entries back on slot 0, 28 × 8192 = 0x38000 bytes fit in 0x473C0.
        ASSERT_TRUE(set->graphic(k).setSlot(0));
    }
    // The copy the refused save compacted is kept for the next save: it must leave no
    // trace, so a set that never saved writes the same bytes.
    auto neverSaved = std::make_unique<MonsterSet>();
    // A set restored from the same snapshot has never been through the refused save; both must
    // write the same bytes.
    neverSaved->restore(set->snapshot(nullptr));
    RomImage neverSavedImage(image.fileBytes(), image.copierHeader());
    ASSERT_TRUE(saveMonsterSetToRom(*neverSaved, neverSavedImage).ok);
    EXPECT_TRUE(pageSave().ok);
    EXPECT_EQ(image.fileBytes(), neverSavedImage.fileBytes());
}

TEST_F(MonsterRomTest, SaveToAFileThatCannotTakeItWritesNothing)
{
    writeRom(MonsterRomData::sample());
    ASSERT_TRUE(loadInto(set));

    RomImage empty;
    EXPECT_EQ(set->saveToRom(empty).message, "Error saving monster data");
    EXPECT_EQ(empty.size(), 0);

    // A file that ends inside the graphics area is not grown.
    std::vector<uint8_t> file = image.fileBytes();
    // The file now ends 0x10000 bytes into the graphics area at 0x320000.
    file.resize(512 + 0x330000);
    image = RomImage(file, image.copierHeader());
    const OperationResult result = set->saveToRom(image);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Error saving monster data");
    EXPECT_EQ(image.fileBytes(), file);
}

TEST_F(MonsterRomTest, CompactDropsUnusedSlotsAndRenumbersTheMoldsAfterARemovedOne)
{
    MonsterRomData data = singleGraphicData();
    MonsterRomData::SmallMold onlyOld{}, shared{};
    onlyOld[9] = 1;
    shared[20] = shared[21] = 1;
    // Mold 0 comes from singleGraphicData.
    data.smallMolds.push_back(onlyOld); // 1: used only by entry 1's graphic
    data.smallMolds.push_back(shared);  // 2
    MonsterRomData::LargeMold large{};
    large[5] = 1;
    data.largeMolds.push_back(large);
    const uint16_t first = data.nextPointer();
    data.placeGraphic(first, MonsterRomData::patternPicture(false, onlyOld.data(), 16, 2), false, 16, 1);
    const uint16_t second = data.nextPointer();
    data.placeGraphic(second, MonsterRomData::patternPicture(false, shared.data(), 16, 3), false, 16, 2);
    const uint16_t third = data.nextPointer();
    data.placeGraphic(third, MonsterRomData::patternPicture(true, large.data(), 16, 4), true, 16, 0);
    data.records[1] = MonsterRomRecord{first, 16, false, 0, 1};
    data.records[2] = MonsterRomRecord{second, 16, false, 0, 2};
    data.records[3] = MonsterRomRecord{third, 16, true, 0, 0};
    writeRom(data);
    ASSERT_TRUE(loadInto(set));
    ASSERT_EQ(set->graphic(2).moldIndex(), 2);

    const uint16_t oldSlot = set->graphic(1).slotIndex;
    const int64_t freeBefore = set->freeSpace();
    ASSERT_TRUE(set->graphic(1).newImage());
    // The blank image takes a new 32-byte tile while entry 1's old one-tile slot is still counted.
    EXPECT_EQ(set->freeSpace(), freeBefore - 32); // the old slot still counts until the save
    const std::vector<uint8_t> picture2 = set->graphic(2).picture().pixels;

    set->compact();
    EXPECT_FALSE(set->slots[oldSlot].inUse);
    EXPECT_EQ(set->freeSpace(), freeBefore - 32 + 32);
    // Molds 0 and 2 remain, with 2 renumbered to 1, and the new blank mold is appended.
    EXPECT_EQ(set->smallMoldCount(), 3); // mold 1 gone, the new blank mold appended
    EXPECT_EQ(set->graphic(2).moldIndex(), 1);
    EXPECT_EQ(set->slots[set->graphic(2).slotIndex].moldIndex, 1);
    EXPECT_EQ(set->graphic(3).moldIndex(), 0);
    EXPECT_EQ(set->largeMoldCount(), 1);

    ASSERT_TRUE(set->saveToRom(image).ok);
    ASSERT_TRUE(loadInto(set));
    EXPECT_EQ(set->graphic(2).picture().pixels, picture2);
    EXPECT_EQ(set->graphic(2).moldIndex(), 1);
    // Two pictures of 2 and 1 tiles, the blank one, entry 2's and the large one: the
    // unused slot's tile is not written.
    EXPECT_EQ(set->slotCount(), 4);
}

// Entries 5 and 411 share a graphic with mold 2; mold 1 is used only by entry 7's
// graphic, so once entry 7 takes a new image, compaction moves mold 2 down.
MonsterRomData sharedSlotBehindALoneMold()
{
    MonsterRomData data = singleGraphicData();
    MonsterRomData::SmallMold onlyEntry7{}, shared{};
    onlyEntry7[12] = 1;
    shared[30] = shared[31] = 1;
    data.smallMolds.push_back(onlyEntry7);
    data.smallMolds.push_back(shared);
    const uint16_t q = data.nextPointer();
    data.placeGraphic(q, MonsterRomData::patternPicture(false, onlyEntry7.data(), 16, 5), false, 16, 1);
    const uint16_t p = data.nextPointer();
    data.placeGraphic(p, MonsterRomData::patternPicture(false, shared.data(), 16, 6), false, 16, 2);
    data.records[7] = MonsterRomRecord{q, 16, false, 0, 1};
    data.records[5] = MonsterRomRecord{p, 16, false, 3, 2};
    // Both records point at one graphic but carry different palettes, 3 and 9.
    data.records[411] = MonsterRomRecord{p, 16, false, 9, 2};
    return data;
}

TEST_F(MonsterRomTest, AnEditSurvivesCompactionWhenAnUnnamedEntrySharesTheSlot)
{
    writeRom(sharedSlotBehindALoneMold());
    ASSERT_TRUE(loadInto(set));

    ASSERT_TRUE(set->graphic(7).newImage());
    // A pixel inside a stored tile: the mold stays.
    set->graphic(5).setPixel(48, 24, 15);
    ASSERT_EQ(set->graphic(5).moldIndex(), 2);
    ASSERT_TRUE(pageSave().ok);

    ASSERT_TRUE(loadInto(set));
    EXPECT_EQ(set->graphic(5).getPixel(48, 24), 15);
    // Entry 411 shows the edit through the shared slot.
    EXPECT_EQ(set->graphic(411).getPixel(48, 24), 15);
    EXPECT_EQ(set->graphic(5).slotIndex, set->graphic(411).slotIndex);
}

TEST_F(MonsterRomTest, CompactionRenumbersMoldsWithoutStoringAnyPictureAgain)
{
    // Entry 5's edit is stored into the slot while entry 411 still shows the slot as
    // it was: moving mold 2 down must not store entry 411's stale picture over it.
    writeRom(sharedSlotBehindALoneMold());
    ASSERT_TRUE(loadInto(set));
    ASSERT_TRUE(set->graphic(7).newImage());
    set->graphic(5).setPixel(48, 24, 15);
    // The slot bytes after entry 5's edit, before compaction.
    const std::vector<uint8_t> stored = set->slots[set->graphic(5).slotIndex].data;

    set->compact();
    EXPECT_EQ(set->graphic(5).moldIndex(), 1);
    EXPECT_EQ(set->graphic(411).moldIndex(), 1);
    EXPECT_EQ(set->slots[set->graphic(5).slotIndex].moldIndex, 1);
    // Renumbering changes the mold index only, not the stored tile data.
    EXPECT_EQ(set->slots[set->graphic(5).slotIndex].data, stored);

    ASSERT_TRUE(set->saveToRom(image).ok);
    ASSERT_TRUE(loadInto(set));
    EXPECT_EQ(set->graphic(411).getPixel(48, 24), 15);
}

} // namespace
