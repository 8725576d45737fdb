/*
 * Tests openRomImage, which turns a path into a RomImage or into a reason, and which asks a
 * callback when it cannot tell whether there is a copier header. Each refusal case writes its file
 * into a temporary folder and expects a reason and no question. The header cases build a sample
 * file with the marker kept or cleared. They check whether the callback ran, whether an image came
 * back and whether it carries a header. An explicit HeaderChoice overrides what detection finds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "rom/rom_opening.h"
#include "support/file_bytes.h"
#include "support/rom_builder.h"
#include "support/temp_dir.h"

namespace {

// The ROM size of the game as sold, 3145728 bytes; a headered file of it is 512 bytes longer,
// 3146240.
constexpr uint32_t threeMiB = 3 * 1024 * 1024;

// Writes what a case names into dir and returns the path to open.
using Arrange = std::string (*)(const TempDir& dir);

struct RefusalCase {
    const char* name;
    Arrange arrange;
    const char* reasonPart;
};

// Writes a sample ROM of romSize bytes as game.smc, headered or not; a failed write is reported,
// but the path is returned all the same.
std::string gameFile(const TempDir& dir, uint32_t romSize, bool headered)
{
    const std::string path = dir.file("game.smc");
    EXPECT_TRUE(RomBuilder(romSize).writeTo(path, headered));
    return path;
}

// The reasons trace the sizes: 0x369000 is 3575808 bytes of ROM, so one byte short is 3575807, and
// a header adds 512 to each, giving 3576320 and 3576319.
const RefusalCase refusalCases[] = {
    {"Missing", [](const TempDir& dir) { return dir.file("missing.smc"); }, "does not exist"},
    {"MissingFolderOnTheWay", [](const TempDir& dir) { return dir.file("nowhere/game.smc"); }, "does not exist"},
    {"Folder",
     [](const TempDir& dir) {
         std::filesystem::create_directory(dir.file("roms.smc"));
         return dir.file("roms.smc");
     },
     "is a folder"},
    {"Empty",
     [](const TempDir& dir) {
         EXPECT_TRUE(writeFileBytes(dir.file("empty.smc"), {}));
         return dir.file("empty.smc");
     },
     "The file is empty."},
    {"Unexpanded", [](const TempDir& dir) { return gameFile(dir, threeMiB, false); },
     "the game's original size of 3 MiB (3145728 bytes), but Quillfern cannot tell where it keeps the monster "
     "graphics"},
    {"UnexpandedWithHeader", [](const TempDir& dir) { return gameFile(dir, threeMiB, true); },
     "the game's original size of 3 MiB (3146240 bytes), but Quillfern cannot tell where it keeps the monster "
     "graphics"},
    {"ShorterThanTheMonsterGraphics", [](const TempDir& dir) { return gameFile(dir, 0x369000 - 1, false); },
     "only 3575807 bytes long, shorter than the areas Quillfern reads (3575808 bytes)"},
    {"HeaderedAndOneByteShort", [](const TempDir& dir) { return gameFile(dir, 0x369000 - 1, true); },
     "only 3576319 bytes long, shorter than the areas Quillfern reads (3576320 bytes)"},
    {"LargerThanAnySnesRom",
     [](const TempDir& dir) {
         const std::string path = dir.file("huge.smc");
         EXPECT_TRUE(writeFileBytes(path, {0}));
         // Grows the one-byte file to 17 MiB, so the refusal must come from the size alone.
         std::filesystem::resize_file(path, 17u * 1024 * 1024);
         return path;
     },
     "larger than any SNES ROM"},
};

class RomOpeningRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(RomOpeningRefusal, SaysWhy)
{
    TempDir dir;
    const std::string path = GetParam().arrange(dir);
    bool asked = false;
    // The callback records that it was called and answers yes; each case here is refused before
    // any question, so it must stay unasked.
    const RomOpening opening = openRomImage(path, HeaderChoice::Auto, [&] { return asked = true; });
    EXPECT_FALSE(opening.image);
    EXPECT_NE(opening.reason.find(GetParam().reasonPart), std::string::npos) << opening.reason;
    EXPECT_FALSE(asked) << "nobody is asked about a file that cannot be loaded anyway";
    // Opening never creates the file it was given, even when that file is missing.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.smc")));
}

INSTANTIATE_TEST_SUITE_P(Cases, RomOpeningRefusal, testing::ValuesIn(refusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RomOpening, AThreeMebibyteImageWithoutTheCodeSaysWhy)
{
    TempDir dir;
    // A bare 3 MiB builder image passes the size checks, so the reason comes from the search for
    // the routine instead of from the size.
    const RomOpening opening = openRomImage(gameFile(dir, threeMiB, false), HeaderChoice::Auto, [] { return true; });
    EXPECT_NE(opening.reason.find("the code that reads monster graphics and molds was not found once"),
              std::string::npos)
        << opening.reason;
}

TEST(RomOpening, AnUnreadableFileGivesTheSystemsReason)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file only its owner may not read";
#else
    // Root reads a file whatever its mode bits say, so the chmod below would not make the file
    // unreadable.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may read any file";
#endif
    TempDir dir;
    // chmod to 0 takes away every permission, so the read itself fails and its system text is
    // passed on in the reason.
    const std::string path = gameFile(dir, RomBuilder::defaultSize, true);
    ::chmod(path.c_str(), 0);
    const RomOpening opening = openRomImage(path, HeaderChoice::Auto, [] { return true; });
    EXPECT_FALSE(opening.image);
    EXPECT_NE(opening.reason.find("cannot be read: Permission denied"), std::string::npos) << opening.reason;
}

TEST(RomOpening, AReadOnlyFileOpens)
{
    TempDir dir;
    const std::string path = gameFile(dir, RomBuilder::defaultSize, true);
    ::chmod(path.c_str(), 0444);
    // Reading needs no write permission; the callback would decline, but the marker is found, so
    // the file loads as headered without asking.
    const RomOpening opening = openRomImage(path, HeaderChoice::Auto, [] { return false; });
    ASSERT_TRUE(opening.image);
    EXPECT_TRUE(opening.image->copierHeader());
    EXPECT_EQ(opening.image->fileBytes(), readFileBytes(path));
}

struct HeaderDecisionCase {
    const char* name;
    bool headeredFile;
    bool markerKept;
    HeaderChoice choice;
    bool answer;
    bool expectLoaded;
    bool expectHeader;
    bool expectAsked;
};

class RomOpeningHeader : public testing::TestWithParam<HeaderDecisionCase> {};

TEST_P(RomOpeningHeader, FollowsTheTestTheChoiceOrTheAnswer)
{
    const HeaderDecisionCase& c = GetParam();
    TempDir dir;
    RomBuilder rom;
    // Clearing ROM offset 0x20 removes the marker in either layout, which leaves detection unable
    // to decide.
    if (!c.markerKept)
        rom.putByte(0x20, 0);
    ASSERT_TRUE(rom.writeTo(dir.file("game.smc"), c.headeredFile));
    bool asked = false;
    // The callback answers with the case's answer and records that it was asked.
    const RomOpening opening = openRomImage(dir.file("game.smc"), c.choice, [&] {
        asked = true;
        return c.answer;
    });
    EXPECT_EQ(asked, c.expectAsked);
    ASSERT_EQ(bool(opening.image), c.expectLoaded);
    // Even a declined load leaves the reason empty.
    EXPECT_TRUE(opening.reason.empty()) << "declining is not a failure to report";
    if (opening.image) {
        EXPECT_EQ(opening.image->copierHeader(), c.expectHeader);
    }
}

// The fields are the name, headered file, marker kept, choice and answer, then the expected
// loaded, header and asked. Only Auto with the marker gone asks; a no leaves nothing loaded and a
// yes falls back to the file size.
INSTANTIATE_TEST_SUITE_P(
    Cases, RomOpeningHeader,
    testing::Values(HeaderDecisionCase{"Headered", true, true, HeaderChoice::Auto, false, true, true, false},
                    HeaderDecisionCase{"Unheadered", false, true, HeaderChoice::Auto, false, true, false, false},
                    HeaderDecisionCase{"ToldYes", false, true, HeaderChoice::Yes, false, true, true, false},
                    HeaderDecisionCase{"ToldNo", true, true, HeaderChoice::No, false, true, false, false},
                    HeaderDecisionCase{"UnknownDeclined", true, false, HeaderChoice::Auto, false, false, false, true},
                    // Taken as it is then: a header when the size leaves 512 over whole kilobytes.
                    HeaderDecisionCase{"UnknownHeaderedSize", true, false, HeaderChoice::Auto, true, true, true, true},
                    HeaderDecisionCase{"UnknownPlainSize", false, false, HeaderChoice::Auto, true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
