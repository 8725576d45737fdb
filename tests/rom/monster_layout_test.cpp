// Where the monster graphics and molds are, read from the game's own code: the game as
// sold (E9/7000, molds in D2) and an expanded ROM (F2/0000, molds in F1), both
// versions, headered or not; code that is missing, doubled or names a third place.
#include <gtest/gtest.h>

#include <functional>

#include "rom/monster_test_support.h"
#include "rom/monsters/monster_layout.h"
#include "rom/rom_opening.h"
#include "support/file_bytes.h"
#include "support/layout_code.h"
#include "support/temp_dir.h"

namespace {

using Kind = MonsterLayout::Kind;
using Version = MonsterLayout::GameVersion;

// 3 × 1024 × 1024 = 0x300000 bytes. It is the size of the built images, and the bound that the
// vanilla areas must fit within.
constexpr uint32_t threeMiB = 3u * 1024u * 1024u;

// Each case writes its code into a fresh RomBuilder; kind and version are what detection must
// report, and whyPart is a piece of the reason text, checked only when the result is Assumed.
struct DetectionCase {
    const char* name;
    std::function<void(RomBuilder&)> code;
    Kind kind;
    Version version;
    const char* whyPart; // for Assumed
};

// Only the first four cases write a whole layout's code. The others must fall back to Assumed:
// NoCode and BaseRoutineTwice give no version, while the three that still carry V1_0 code keep
// V1_0.
const DetectionCase detectionCases[] = {
    {"Vanilla10", [](RomBuilder& r) { writeMonsterLayoutCode(r, Kind::Vanilla, Version::V1_0); }, Kind::Vanilla,
     Version::V1_0, ""},
    {"Vanilla11", [](RomBuilder& r) { writeMonsterLayoutCode(r, Kind::Vanilla, Version::V1_1); }, Kind::Vanilla,
     Version::V1_1, ""},
    {"Expanded10", [](RomBuilder& r) { writeMonsterLayoutCode(r, Kind::Expanded, Version::V1_0); }, Kind::Expanded,
     Version::V1_0, ""},
    {"Expanded11", [](RomBuilder& r) { writeMonsterLayoutCode(r, Kind::Expanded, Version::V1_1); }, Kind::Expanded,
     Version::V1_1, ""},
    {"NoCode", [](RomBuilder&) {}, Kind::Assumed, Version::Unknown, "was not found once"},
    {"BaseRoutineTwice",
     [](RomBuilder& r) {
         writeMonsterLayoutCode(r, Kind::Vanilla, Version::V1_0);
         // Copies the first 20 bytes of the base routine to 0x18000, so its pattern appears twice
         // in the image and detection cannot pick one match.
         std::vector<uint8_t> routine(r.bytes().begin() + baseRoutineOffset(Version::V1_0),
                                      r.bytes().begin() + baseRoutineOffset(Version::V1_0) + 20);
         r.putBytes(0x18000, routine);
     },
     Kind::Assumed, Version::Unknown, "was not found once"},
    {"ThirdPlace", [](RomBuilder& r) { writeMonsterLayoutCode(r, 0xE00000, 0xD2, Version::V1_0); }, Kind::Assumed,
     Version::V1_0, "E0/0000 with molds in bank D2"},
    {"GraphicsExpandedMoldsNot", [](RomBuilder& r) { writeMonsterLayoutCode(r, 0xF20000, 0xD2, Version::V1_0); },
     Kind::Assumed, Version::V1_0, "F2/0000 with molds in bank D2"},
    {"MoldBanksDisagree",
     [](RomBuilder& r) {
         writeMonsterLayoutCode(r, Kind::Vanilla, Version::V1_0);
         // One byte, 0x33 past the mold loader's start, now names bank F1 instead of D2, so the
         // code matches neither layout as a whole.
         r.putByte(moldLoaderOffset(Version::V1_0) + 0x30 + 3, 0xF1);
     },
     Kind::Assumed, Version::V1_0, "was not found once"},
};

class LayoutDetection : public testing::TestWithParam<DetectionCase> {};

TEST_P(LayoutDetection, ReadsThePlacesFromTheCode)
{
    // Each case runs on the same code without and with a copier header, so detection must give the
    // same answer either way.
    for (bool header : {false, true}) {
        RomBuilder rom;
        GetParam().code(rom);
        std::string why;
        const MonsterLayout layout = detectMonsterLayout(rom.image(header), &why);
        EXPECT_EQ(layout.kind, GetParam().kind);
        EXPECT_EQ(layout.version, GetParam().version);
        // Only Kind::Vanilla expects the vanilla places; Expanded and Assumed both expect the
        // expanded ones, so a layout that cannot be told is taken to be the expanded one.
        const MonsterLayout places =
            GetParam().kind == Kind::Vanilla ? MonsterLayout::vanilla() : MonsterLayout::expanded();
        EXPECT_EQ(layout.graphicsOffset, places.graphicsOffset);
        EXPECT_EQ(layout.moldStartsOffset, places.moldStartsOffset);
        // The reason text is only written for an Assumed result, so it is only checked then.
        if (GetParam().kind == Kind::Assumed) {
            EXPECT_NE(why.find(GetParam().whyPart), std::string::npos) << why;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutDetection, testing::ValuesIn(detectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MonsterLayout, TheGamesOwnCapacities)
{
    // 0x297000 is E9/7000 with the bank's top two bits dropped; the graphics alone end at 0x297000
    // + 0x373C0 = 0x2CE3C0.
    EXPECT_EQ(MonsterLayout::vanilla().graphicsOffset, 0x297000u);
    EXPECT_EQ(MonsterLayout::vanilla().graphicsCapacity, 0x373C0u);
    EXPECT_EQ(MonsterLayout::vanilla().moldCapacity(), 0xADCu);
    // 0x120000 is bank D2 with the same two bits dropped.
    EXPECT_EQ(MonsterLayout::vanilla().moldBank(), 0x120000u);
    EXPECT_EQ(MonsterLayout::expanded().moldCapacity(), 0x1400u);
    EXPECT_LE(MonsterLayout::vanilla().end(), threeMiB) << "the game as sold holds its own areas";
}

// The set as the builder places it in the game's own places.
class VanillaRom : public MonsterRomTest, public testing::WithParamInterface<bool> {
protected:
    MonsterRomData data = singleGraphicData();

    // Writes V1.1 vanilla code and places the data in the vanilla areas; the header choice comes
    // from the test parameter.
    RomImage build(uint32_t size)
    {
        RomBuilder rom(size);
        writeMonsterLayoutCode(rom, Kind::Vanilla, Version::V1_1);
        data.useLayout(MonsterLayout::vanilla());
        data.writeInto(rom);
        return rom.image(GetParam());
    }
};

TEST_P(VanillaRom, AThreeMebibyteImageOpensAndLoadsFromTheGamesPlaces)
{
    TempDir dir;
    const std::string path = dir.file("game.smc");
    ASSERT_TRUE(writeFileBytes(path, build(threeMiB).fileBytes()));
    // Goes through the same opening path as a file on disk, with the header chosen automatically.
    const RomOpening opening = openRomImage(path, HeaderChoice::Auto, [] { return true; });
    ASSERT_TRUE(opening.image) << opening.reason;
    MonsterSet loaded;
    ASSERT_TRUE(loaded.load(*opening.image));
    EXPECT_EQ(loaded.layout().kind, Kind::Vanilla);
    EXPECT_EQ(loaded.graphic(7).picture().pixels, data.expectedPixels(7));
    // Free space is counted against the vanilla capacity 0x373C0, not the larger expanded area.
    EXPECT_EQ(loaded.freeSpace(), int64_t(0x373C0) - int64_t(data.storedBytes(0).size()));
}

// A 4 MiB image whose code still reads E9/7000: a save writes there and leaves F2/0000,
// which such a hack may use for something else, as it was.
TEST_P(VanillaRom, AFourMebibyteImageWithTheGamesCodeIsWrittenWhereTheGameReads)
{
    // The default-size image leaves 0x320000 (F2/0000) and 0x31A820 in the file. These are the
    // expanded graphics and mold places, which receive marker bytes here.
    image = build(RomBuilder::defaultSize);
    std::vector<uint8_t> elsewhere(0x1000, 0xAA);
    image.writeAt(0x320000, elsewhere.data(), elsewhere.size());
    image.writeAt(0x31A820, elsewhere.data(), 0x100);
    ASSERT_TRUE(loadInto(set));
    // An edit, so the save has something to write.
    set->graphic(3).setPixel(0, 0, 5);
    ASSERT_TRUE(pageSave().ok);
    std::vector<uint8_t> after(0x1000);
    image.readExact(0x320000, after.data(), after.size());
    // The expanded graphics area still holds its 0xAA markers.
    EXPECT_EQ(after, elsewhere);
    image.readExact(0x31A820, after.data(), 0x100);
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 0x100, elsewhere.begin()));
    MonsterSet again;
    ASSERT_TRUE(again.load(image));
    // The reload finds the edit in the vanilla places.
    EXPECT_EQ(again.graphic(3).getPixel(0, 0), 5);
}

TEST_P(VanillaRom, ASaveTooLargeForTheGamesRoomIsRefusedWithTheFigures)
{
    image = build(threeMiB);
    ASSERT_TRUE(loadInto(set));
    // Every entry a picture of its own, large and of 16 colours: far more than 0x373C0.
    for (int k = 0; k < 200; ++k) {
        MonsterGraphic& entry = set->graphic(k);
        ASSERT_TRUE(entry.newImage());
        entry.setLarge(true);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                entry.setPixel(x, y, uint8_t(1 + (x + y + k) % 15));
    }
    const std::vector<uint8_t> before = image.fileBytes();
    const OperationResult saved = pageSave();
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("need"), std::string::npos) << saved.message;
    // std::to_string prints the capacity in decimal, so the message must contain "227264".
    EXPECT_NE(saved.message.find(std::to_string(0x373C0)), std::string::npos) << saved.message;
    // A refused save leaves the file byte for byte.
    EXPECT_EQ(image.fileBytes(), before);
}

INSTANTIATE_TEST_SUITE_P(Header, VanillaRom, testing::Bool());

TEST(UnknownLayout, AThreeMebibyteImageWithoutTheCodeIsRefusedWithTheReason)
{
    TempDir dir;
    const std::string path = dir.file("game.smc");
    RomBuilder rom(threeMiB);
    // The code names E0/0000, so the layout cannot be detected, and a 3 MiB image gives no size
    // fallback either.
    writeMonsterLayoutCode(rom, 0xE00000, 0xD2, Version::V1_0);
    ASSERT_TRUE(writeFileBytes(path, rom.image(false).fileBytes()));
    const RomOpening opening = openRomImage(path, HeaderChoice::Auto, [] { return true; });
    EXPECT_FALSE(opening.image);
    EXPECT_NE(opening.reason.find("cannot tell where it keeps the monster graphics"), std::string::npos)
        << opening.reason;
    // The reason names the place the code reads.
    EXPECT_NE(opening.reason.find("E0/0000"), std::string::npos) << opening.reason;
}

} // namespace
