/*
 * Checks that MonsterSet::load gives back exactly what a synthetic ROM builder wrote: names,
 * colour counts, sizes, palette and mold indexes, pixels, storage slots, and the mold and palette
 * tables. The main checks run on images with and without a copier header. Further tests cover
 * trimming trailing blanks from names, which entry decides a shared slot's mold and depth,
 * dropping blank tiles from molds, and clamping indexes that point outside a table. Short or empty
 * images are refused, and a set that was already loaded is left as it was. Each test writes its
 * image through MonsterRomTest::writeRom, then loadInto creates a fresh set and loads it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "rom/monster_test_support.h"
#include "support/file_bytes.h"

namespace {

// The parameter says whether the image carries a copier header, and testing::Bool() runs every
// check in both layouts.
class MonsterSetLoad : public MonsterRomTest, public testing::WithParamInterface<bool> {};

TEST_P(MonsterSetLoad, GivesExactlyWhatTheBuilderPlaced)
{
    const MonsterRomData data = MonsterRomData::sample();
    writeRom(data, GetParam());
    ASSERT_TRUE(loadInto(set));

    // Names come from the monster list below entry 384 and from the esper list for entries 384 to
    // 410; later entries have no name. For example, k = 390 expects esperNames[6].
    for (int k = 0; k < MonsterSet::entryCount; ++k) {
        SCOPED_TRACE("entry " + std::to_string(k));
        const MonsterGraphic& entry = set->graphic(k);
        const MonsterRomRecord& record = data.records[size_t(k)];
        const std::string expectedName = k < 384 ? data.monsterNames[size_t(k)]
                                         : k < 411 ? data.esperNames[size_t(k - 384)]
                                                   : std::string();
        EXPECT_EQ(entry.name, expectedName);
        EXPECT_EQ(entry.colourCount(), record.colourCount);
        EXPECT_EQ(entry.isLarge(), record.isLarge);
        EXPECT_EQ(entry.paletteIndex, record.paletteIndex);
        EXPECT_EQ(entry.moldIndex(), record.moldIndex);
        EXPECT_EQ(entry.romPointer, record.pointer);
        // ASSERT rather than EXPECT, because the pixel comparison below only makes sense once the
        // width (128 large, 64 small) is right.
        ASSERT_EQ(entry.picture().width, record.isLarge ? 128 : 64);
        EXPECT_EQ(entry.picture().pixels, data.expectedPixels(k));
        // An entry's colours start at paletteIndex * 8 in the flat table. Palette index 3 with 16
        // colours reads table colours 24 to 39.
        for (int i = 0; i < record.colourCount; ++i)
            EXPECT_EQ(entry.picture().palette[size_t(i)], data.palettes[size_t(record.paletteIndex * 8 + i)]) << "colour " << i;
        // The slot keeps the raw stored bytes found at the record's pointer.
        EXPECT_EQ(set->slots[entry.slotIndex].data, data.storedBytes(record.pointer));
    }
    EXPECT_EQ(set->smallMolds, data.smallMolds);
    EXPECT_EQ(set->largeMolds, data.largeMolds);
    for (int i = 0; i < MonsterSet::paletteTableSize; ++i)
        ASSERT_EQ(set->paletteTable[size_t(i)], data.palettes[size_t(i)]) << "colour " << i;
}

TEST_P(MonsterSetLoad, EntriesWithOnePointerShareOneSlot)
{
    const MonsterRomData data = MonsterRomData::sample();
    writeRom(data, GetParam());
    ASSERT_TRUE(loadInto(set));

    // Maps each ROM pointer to the slot of the first entry seen with it. emplace keeps that first
    // value, so every later entry with the same pointer is compared against it.
    std::map<uint16_t, int> slotOfPointer;
    for (int k = 0; k < MonsterSet::entryCount; ++k) {
        const auto [it, inserted] = slotOfPointer.emplace(data.records[size_t(k)].pointer, set->graphic(k).slotIndex);
        EXPECT_EQ(set->graphic(k).slotIndex, it->second) << "entry " << k;
    }
    std::set<int> distinctSlots;
    for (const auto& [pointer, slot] : slotOfPointer)
        distinctSlots.insert(slot);
    // Equal counts mean no two pointers landed in one slot. Together with the loop above, pointers
    // and slots match one to one.
    EXPECT_EQ(distinctSlots.size(), slotOfPointer.size());
    EXPECT_EQ(set->slotCount(), int(slotOfPointer.size()));
    // The sample data gives these two pairs the same pointer, so each pair must show one slot.
    EXPECT_EQ(set->graphic(0).slotIndex, set->graphic(1).slotIndex);
    EXPECT_EQ(set->graphic(350).slotIndex, set->graphic(351).slotIndex);
}

// The test names end in Headered or Unheadered after the parameter.
INSTANTIATE_TEST_SUITE_P(CopierHeader, MonsterSetLoad, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Headered") : std::string("Unheadered"); });

// Only blanks at the end of a name are dropped; the space inside "A B" stays.
TEST_F(MonsterRomTest, NamesLoseTrailingBlanksOnly)
{
    MonsterRomData data = MonsterRomData::sample();
    data.monsterNames[7] = "A B";
    writeRom(data);
    // The image from writeRom is rebuilt here so that one name field can be overwritten before
    // loading.
    RomBuilder rom;
    data.writeInto(rom);
    // A name field that ends early keeps what stands before its end marker.
    rom.putText(0x0FC050 + 8 * 10, "Cut", 10);
    rom.putByte(0x0FC050 + 8 * 10 + 3, 0x00);
    rom.putByte(0x0FC050 + 8 * 10 + 4, 0x80);
    // Replaces the image written above with the edited, headered one.
    image = rom.image(true);
    ASSERT_TRUE(loadInto(set));
    EXPECT_EQ(set->graphic(1).name, "Big Bird");
    EXPECT_EQ(set->graphic(2).name, "Abcdefghij");
    EXPECT_EQ(set->graphic(7).name, "A B");
    EXPECT_EQ(set->graphic(8).name, "Cut");
    EXPECT_EQ(set->graphic(384 + 3).name, "Abcdefgh");
    // Entry 411 lies past both name lists and so has an empty name.
    EXPECT_EQ(set->graphic(411).name, "");
}

// Every record names pointer 0, so all entries share slot 0. The slot's colour count and mold come
// from the last entry in record order that names it.
TEST_F(MonsterRomTest, SlotKeepsMoldAndDepthOfTheLastEntryNamingIt)
{
    MonsterRomData data = singleGraphicData();
    // Mold index 1, after the default two-tile mold 0, covering the first four tile cells.
    MonsterRomData::SmallMold wide{};
    for (int c = 0; c < 4; ++c)
        wide[size_t(c)] = 1;
    data.smallMolds.push_back(wide);
    // Entry 414, the last to name pointer 0, says 8 colours and the four-tile mold.
    data.placeGraphic(0, MonsterRomData::patternPicture(false, wide.data(), 8, 3), false, 8, 1);
    // Only entry 414 says 8 colours and mold 1; every other record still says 16 colours and mold
    // 0.
    data.records[414] = MonsterRomRecord{0, 8, false, 0, 1};
    writeRom(data);
    ASSERT_TRUE(loadInto(set));
    // Entries 0 and 200 keep records that say otherwise, yet they report entry 414's values, as
    // the slot does.
    for (int k : {0, 200, 414}) {
        EXPECT_EQ(set->graphic(k).colourCount(), 8) << k;
        EXPECT_EQ(set->graphic(k).moldIndex(), 1) << k;
        EXPECT_EQ(set->graphic(k).picture().pixels, data.expectedPixels(414)) << k;
    }
}

// A mold that covers a blank tile is replaced by a new mold without that tile, added after the old
// one.
TEST_F(MonsterRomTest, LoadDropsEmptyTilesFromMolds)
{
    MonsterRomData data = singleGraphicData();
    MonsterRomData::SmallMold three{};
    three[0] = three[1] = three[2] = 1;
    data.smallMolds = {three};
    std::vector<uint8_t> picture = MonsterRomData::patternPicture(false, three.data(), 16, 1);
    // In a 64-wide small picture, columns 16 to 23 of rows 0 to 7 are the third tile cell.
    for (int y = 0; y < 8; ++y)
        for (int x = 16; x < 24; ++x)
            picture[size_t(y * 64 + x)] = 0; // the third stored tile is blank
    data.placeGraphic(0, picture, false, 16, 0);
    writeRom(data);
    ASSERT_TRUE(loadInto(set));
    const MonsterGraphic& entry = set->graphic(0);
    // The original three-tile mold stays as index 0 and the trimmed copy becomes index 1.
    ASSERT_EQ(set->smallMoldCount(), 2);
    EXPECT_EQ(entry.moldIndex(), 1);
    EXPECT_EQ(set->smallMolds[1][0] + set->smallMolds[1][1] + set->smallMolds[1][2], 2);
    // Only the two non-blank tiles are stored, 32 bytes each at 16 colours.
    EXPECT_EQ(set->slots[entry.slotIndex].size, 64);
    // The picture is unchanged, because the dropped tile reads back as zeros anyway.
    EXPECT_EQ(entry.picture().pixels, picture);
}

// Values in the ROM that would lead outside a table are clamped or read as empty;
// the load goes on (the sanitizer build checks that nothing is read outside).
struct OutOfRangeCase {
    const char* name;
    // Edits the data before it is written to the image.
    void (*damage)(MonsterRomData&);
    // Runs on the loaded set after the common range checks' load.
    void (*check)(const MonsterSet&);
};

const OutOfRangeCase outOfRangeCases[] = {
    {"PaletteIndexPastTheTable",
     [](MonsterRomData& d) { d.records[4].paletteIndex = 1023; },
     [](const MonsterSet& s) {
         // ASSERT, because the expected palette index below depends on the entry using two
         // palettes.
         ASSERT_EQ(s.graphic(4).colourCount(), 16);
         EXPECT_EQ(s.graphic(4).paletteIndex, MonsterSet::paletteCount - 2); // 16 colours need two palettes
         // The entry's last colour is the table's last colour, so the clamped pair sits at the
         // very end of the table.
         EXPECT_EQ(s.graphic(4).picture().palette[15], s.paletteTable.back());
     }},
    {"EightColourPaletteIndexPastTheTable",
     [](MonsterRomData& d) { d.records[3].paletteIndex = 800; d.records[3].colourCount = 8; },
     [](const MonsterSet& s) { EXPECT_EQ(s.graphic(3).paletteIndex, MonsterSet::paletteCount - 1); }},
    {"MoldIndexPastTheMolds",
     [](MonsterRomData& d) { d.records[3].moldIndex = 200; },
     [](const MonsterSet& s) {
         // Read as an empty mold: nothing decoded, the blank picture keeps its top-left tile.
         const MonsterGraphic& e = s.graphic(3);
         EXPECT_EQ(std::count(e.picture().pixels.begin(), e.picture().pixels.end(), 0), int(e.picture().pixels.size()));
         EXPECT_EQ(e.usedExtent().width, 8);
     }},
    {"SmallMoldsStartAfterTheLargeOnes",
     [](MonsterRomData& d) { d.largeMoldStart = d.smallMoldStart - 64; },
     [](const MonsterSet& s) { EXPECT_EQ(s.slotCount() > 0, true); }},
    {"SmallMoldsStartBeforeTheArea",
     [](MonsterRomData& d) { d.smallMoldStart = 0x310000; d.largeMoldStart = 0x31A824; },
     [](const MonsterSet& s) { EXPECT_GT(s.smallMoldCount(), 0); }},
    {"MoldsStartPastTheArea",
     [](MonsterRomData&) {},
     [](const MonsterSet& s) { EXPECT_GT(s.smallMoldCount(), 0); }},
};

// Each parameter is one damaged-ROM case from the table above, named after its name field.
class MonsterSetOutOfRange : public MonsterRomTest, public testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(MonsterSetOutOfRange, IsClampedAndTheLoadGoesOn)
{
    MonsterRomData data = MonsterRomData::sample();
    GetParam().damage(data);
    writeRom(data);
    // Rebuilds the image with two words overwritten, then loads it as for the other cases.
    if (std::string(GetParam().name) == "MoldsStartPastTheArea") {
        RomBuilder rom;
        data.writeInto(rom);
        rom.putWord(0x31A820, 0xFFF0);
        rom.putWord(0x31A822, 0xFFFF);
        image = rom.image(true);
    }
    ASSERT_TRUE(loadInto(set));
    GetParam().check(*set);
    for (int k = 0; k < MonsterSet::entryCount; ++k) {
        const MonsterGraphic& entry = set->graphic(k);
        // After clamping, every entry's mold index must resolve to real cells, whatever the case
        // did to the data.
        EXPECT_NE(set->moldCells(entry.isLarge(), entry.moldIndex()), nullptr) << k;
        // Every entry's colours, counted from paletteIndex * 8, must end within the palette table.
        EXPECT_LE(entry.paletteIndex * 8 + entry.colourCount(), MonsterSet::paletteTableSize) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MonsterSetOutOfRange, testing::ValuesIn(outOfRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file one byte too short for the graphics area is refused. The set loaded from the full image
// keeps its pictures and names.
TEST_F(MonsterRomTest, FileShorterThanTheGraphicsAreaIsRefusedAndTheSetKept)
{
    writeRom(MonsterRomData::sample());
    ASSERT_TRUE(loadInto(set));
    const std::vector<uint8_t> before = set->graphic(5).picture().pixels;
    const std::string name = set->graphic(5).name;

    // fileBytes includes the 512 header bytes, so ROM offsets are shifted by 512 in the file.
    std::vector<uint8_t> file = image.fileBytes();
    file.resize(512 + 0x369000 - 1); // one byte short of the last graphics byte read
    EXPECT_FALSE(set->load(RomImage(file, true)));
    EXPECT_EQ(set->graphic(5).picture().pixels, before);
    EXPECT_EQ(set->graphic(5).name, name);

    // At exactly the length that covers the last graphics byte, the load succeeds again, so the
    // bound includes that byte.
    file.resize(512 + 0x369000);
    EXPECT_TRUE(set->load(RomImage(file, true)));
}

// A set that was never loaded also refuses an empty image.
TEST_F(MonsterRomTest, EmptyImageIsRefused)
{
    MonsterSet fresh;
    EXPECT_FALSE(fresh.load(RomImage()));
}

} // namespace
