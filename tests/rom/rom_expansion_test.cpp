// Expand: the game as sold made into an expanded image, every picture reading the same,
// only the code that names the monster places changed in the first 3 MiB; and the
// images it refuses.
#include <gtest/gtest.h>

#include <functional>

#include "rom/exchange/export_pictures.h"
#include "rom/monsters/monster_layout.h"
#include "rom/monsters/monster_set.h"
#include "rom/rom_expansion.h"
#include "rom/snes_checksum.h"
#include "support/layout_code.h"
#include "support/sample_rom.h"

namespace {

using Kind = MonsterLayout::Kind;
using Version = MonsterLayout::GameVersion;

// Sizes of the ROM proper, without any copier header; expansion adds their difference, 0x100000
// bytes.
constexpr uint32_t threeMiB = 0x300000;
constexpr uint32_t fourMiB = 0x400000;

// One run of the suite: which release the sample imitates, and whether its file carries a copier
// header in front of the ROM.
struct ExpansionCase {
    Version version;
    bool copierHeader;
};

class Expansion : public testing::TestWithParam<ExpansionCase> {
protected:
    // Builds the sample game in its unexpanded form for this run's release and lays it out with or
    // without the header, so each test starts from the game as sold.
    RomImage soldImage() const
    {
        SampleRom rom;
        rom.version = GetParam().version;
        rom.makeUnexpanded();
        return rom.build().image(GetParam().copierHeader);
    }
};

// Reads one byte at a ROM offset, past any header; when the offset lies outside the image,
// readExact fails and the byte reads as 0.
uint8_t byteAt(const RomImage& image, uint32_t offset)
{
    uint8_t value = 0;
    image.readExact(offset, &value, 1);
    return value;
}

// The bytes Expand may change in the first 3 MiB: the code operands and the checksum pair.
std::vector<uint32_t> patchedOffsets(Version version)
{
    // The operands sit at fixed distances from the two routines, whose places depend on the
    // release, while the other offsets are the same for both releases.
    const uint32_t base = baseRoutineOffset(version);
    const uint32_t loader = moldLoaderOffset(version);
    return {base + 4,        base + 10,       base + 16,         0x3AF8E,           0x3AF94, 0x3AF95,
            loader + 3,      loader + 13,     loader + 0x26 + 3, loader + 0x30 + 3, 0x3AFD4, 0x3AFFE,
            0xFFDC,          0xFFDD,          0xFFDE,            0xFFDF};
}

TEST_P(Expansion, EveryPictureReadsTheSameAndOnlyTheCodeChanges)
{
    const RomImage sold = soldImage();
    ASSERT_EQ(detectMonsterLayout(sold).kind, Kind::Vanilla);
    // Expansion gives either an image or a reason; the ASSERT stops the test here, prints the
    // reason and keeps the dereference below from meeting an empty result.
    const RomExpansion expansion = expandRom(sold);
    ASSERT_TRUE(expansion.image) << expansion.reason;
    const RomImage& expanded = *expansion.image;

    // Only the ROM grows and the header stays: a headered file of 0x300200 bytes becomes 0x400200,
    // and an unheadered one of 0x300000 becomes 0x400000.
    EXPECT_EQ(expanded.size(), sold.size() + (fourMiB - threeMiB));
    EXPECT_EQ(expanded.copierHeader(), sold.copierHeader());
    const MonsterLayout layout = detectMonsterLayout(expanded);
    EXPECT_EQ(layout.kind, Kind::Expanded);
    EXPECT_EQ(layout.version, GetParam().version);
    // The stored checksum pair must agree with the larger image.
    EXPECT_TRUE(checksumAgrees(expanded));

    // The code now names F2/0000 and bank F1, in the routine, the loader and the Colosseum.
    const uint32_t base = baseRoutineOffset(GetParam().version);
    EXPECT_EQ((std::vector<uint8_t>{byteAt(expanded, base + 4), byteAt(expanded, base + 10),
                                    byteAt(expanded, base + 16)}),
              (std::vector<uint8_t>{0x00, 0x00, 0xF2}));
    EXPECT_EQ((std::vector<uint8_t>{byteAt(expanded, 0x3AF8E), byteAt(expanded, 0x3AF94), byteAt(expanded, 0x3AF95),
                                    byteAt(expanded, 0x3AFD4), byteAt(expanded, 0x3AFFE)}),
              (std::vector<uint8_t>{0xF2, 0x00, 0x00, 0xF1, 0xF1}));

    // Nothing else of the image as sold changed; the added megabyte is 0xFF where
    // nothing was copied.
    std::vector<bool> mayChange(threeMiB, false);
    // Marks the offsets that may differ; every other byte of the first 3 MiB must equal the sold
    // one.
    for (uint32_t at : patchedOffsets(GetParam().version))
        mayChange[at] = true;
    int unexpected = 0;
    for (uint32_t at = 0; at < threeMiB; ++at)
        unexpected += !mayChange[at] && byteAt(sold, at) != byteAt(expanded, at);
    EXPECT_EQ(unexpected, 0);
    // Only the first and the last added byte are checked for the fill.
    EXPECT_EQ(byteAt(expanded, threeMiB), 0xFF);
    EXPECT_EQ(byteAt(expanded, fourMiB - 1), 0xFF);

    MonsterSet before;
    MonsterSet after;
    ASSERT_TRUE(before.load(sold));
    ASSERT_TRUE(after.load(expanded));
    // Equal slot counts and equal mold bytes show that the set reads the same amount of data from
    // either layout.
    ASSERT_EQ(after.slotCount(), before.slotCount());
    EXPECT_EQ(after.moldBytesUsed(), before.moldBytesUsed());
    // Each entry's exported pixels, palette and mold index must match; the ASSERT stops at the
    // first entry that differs and names it.
    for (int k = 0; k < MonsterRomData::entryCount; ++k) {
        const IndexedImage shownBefore = monsterExportPicture(before.graphic(k));
        const IndexedImage shownAfter = monsterExportPicture(after.graphic(k));
        ASSERT_EQ(shownAfter.pixels, shownBefore.pixels) << "entry " << k;
        ASSERT_EQ(shownAfter.palette, shownBefore.palette) << "entry " << k;
        ASSERT_EQ(after.graphic(k).moldIndex(), before.graphic(k).moldIndex()) << "entry " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(VersionsAndHeaders, Expansion,
                         testing::Values(ExpansionCase{Version::V1_0, true}, ExpansionCase{Version::V1_0, false},
                                         ExpansionCase{Version::V1_1, true}, ExpansionCase{Version::V1_1, false}),
                         [](const auto& info) {
                             // Names such as V10Headered or V11Unheadered, one for each release
                             // and header combination, so each name is unique.
                             return std::string(info.param.version == Version::V1_0 ? "V10" : "V11") +
                                    (info.param.copierHeader ? "Headered" : "Unheadered");
                         });

// A sold image whose stored checksum pair is already wrong still expands, but the four stored
// bytes come back exactly as they were.
TEST(Expansion, AWrongChecksumIsLeftAsItWas)
{
    SampleRom rom;
    rom.makeUnexpanded();
    RomImage sold = rom.build().image(false);
    const uint8_t wrong[] = {0x12, 0x34, 0x56, 0x78};
    // Overwrites all four bytes from the complement onward, so both halves of the pair disagree
    // with the data.
    sold.writeAt(SnesChecksum::complementOffset, wrong, sizeof wrong);
    const RomExpansion expansion = expandRom(sold);
    ASSERT_TRUE(expansion.image) << expansion.reason;
    EXPECT_EQ(storedChecksum(*expansion.image), storedChecksum(sold));
}

// Each refusal has a test name, a maker of the image to refuse, and a piece of text the reason
// must contain.
struct RefusalCase {
    const char* name;
    std::function<RomImage()> image;
    const char* reasonPart;
};

// Builds the sold sample, lets a case change it through the builder, and lays it out without a
// header.
RomImage soldWith(const std::function<void(RomBuilder&)>& change)
{
    SampleRom rom;
    rom.makeUnexpanded();
    RomBuilder built = rom.build();
    change(built);
    return built.image(false);
}

// expandRom must refuse each of these: an image already expanded, a 4 MiB image that still holds
// the sold code, a routine altered at its first byte, code that names a third place, and a changed
// Colosseum byte.
const RefusalCase refusalCases[] = {
    {"AlreadyExpanded", [] { return SampleRom().build().image(true); }, "already expanded"},
    {"FourMebibytesWithTheGamesCode",
     [] {
         SampleRom rom;
         rom.makeUnexpanded();
         rom.romSize = fourMiB;
         return rom.build().image(false);
     },
     "Only a 3 MiB ROM"},
    {"CodeNotFound", [] { return soldWith([](RomBuilder& r) { r.putByte(baseRoutineOffset(Version::V1_0), 0); }); },
     "was not found once"},
    {"CodeNamesAThirdPlace",
     [] { return soldWith([](RomBuilder& r) { writeMonsterLayoutCode(r, 0xE00000, 0xD2, Version::V1_0); }); },
     "E0/0000"},
    {"ColosseumChanged", [] { return soldWith([](RomBuilder& r) { r.putByte(0x3AFD4, 0xD3); }); }, "Colosseum"},
};

class ExpansionRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(ExpansionRefusal, SaysWhyAndGivesNoImage)
{
    // image() is called here, so each case builds a fresh image; a refusal gives no image and a
    // reason that contains the case's text.
    const RomExpansion expansion = expandRom(GetParam().image());
    EXPECT_FALSE(expansion.image);
    EXPECT_NE(expansion.reason.find(GetParam().reasonPart), std::string::npos) << expansion.reason;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpansionRefusal, testing::ValuesIn(refusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
