// The command-line tool against files that are not what they seem: the ROM itself
// named as an export's file, links planted where exports go, pipes and devices as
// inputs and outputs, a folder that already holds older pictures, and a ROM whose
// save fails. Every case ends with the files that must not change checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "cli_runner.h"
#include "image/load_image_file.h"
#include "image/write_image_file.h"
#include "support/banded_picture.h"
#include "support/file_bytes.h"
#include "support/sample_rom.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class HostileFilesCli : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SampleRom().writeTo(romPath, true));
        original = readFileBytes(romPath);
    }

    CliRun run(const std::vector<std::string>& arguments) { return runCli(arguments, work.path().string()); }

    std::string link(const std::string& name, const fs::path& to)
    {
        const std::string path = dir.file(name);
        fs::create_symlink(to, path);
        return path;
    }

    std::string writePicture(const std::string& name, int width = 40, int height = 40)
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(writeBandedPicture(path, width, height, 4)) << name;
        return path;
    }

    std::string fifo(const std::string& name)
    {
        const std::string path = dir.file(name);
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }

    TempDir dir;
    TempDir work; // the runner's output files, apart from the folder under test
    std::string romPath = dir.file("game.smc");
    Bytes original;
};

TEST_F(HostileFilesCli, EveryExportRefusesTheOpenRomWhateverItsSpelling)
{
    fs::create_directory(dir.file("sub"));
    const std::string spelled = dir.file("sub/../game.smc");
    link("face.pal", romPath); // beside face.bin, where the raw pair's colours go
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } cases[] = {
        {"picture through a link", {"export", romPath, "monster", "0", link("rom.png", romPath)}},
        {"picture of a ROM named .gif", {"export", romPath, "monster", "0", link("rom.gif", "game.smc")}},
        {"raw pair's palette", {"export", romPath, "portrait", "0", dir.file("face.bin")}},
        {"animation", {"export-animation", romPath, "0", "walk-down", romPath}},
        {"animation through ../", {"export-animation", romPath, "0", "walk-down", spelled}},
        {"palette through a link", {"export-palette", romPath, "monster", "0", link("rom.pal", romPath)}},
    };
    for (const auto& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_TRUE(contains(result.err, "is the open ROM")) << c.name << ": " << result.err;
        ASSERT_EQ(readFileBytes(romPath), original) << c.name;
    }
    EXPECT_FALSE(fs::exists(dir.file("face.bin")));
}

TEST_F(HostileFilesCli, ExportAllRefusesTheOpenRomAmongItsFilesBeforeWritingAny)
{
    const fs::path folder = dir.path() / "hack";
    fs::create_directories(folder / "portraits");
    fs::create_symlink(romPath, folder / "portraits" / "000 Terra.png");
    const CliRun result = run({"export-all", romPath, folder.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(contains(result.err, "is the open ROM")) << result.err;
    EXPECT_EQ(readFileBytes(romPath), original);
    EXPECT_FALSE(fs::exists(folder / "monsters")) << "nothing is written before every target was checked";
}

// A folder someone sent may hold links to other files: an export replaces the link,
// never what it leads to.
TEST_F(HostileFilesCli, ExportsReplaceALinkAtTheirFileAndLeaveWhatItLeadsTo)
{
    const std::string victim = dir.file("victim.smc");
    const Bytes victimBytes(4096, 0x5A);
    ASSERT_TRUE(writeFileBytes(victim, victimBytes));
    const fs::path folder = dir.path() / "hack";
    fs::create_directories(folder / "portraits");
    const fs::path planted = folder / "portraits" / "000 Terra.png";
    fs::create_symlink(victim, planted);
    const std::string plantedPalette = link("g.pal", victim);
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string target;
    } cases[] = {
        {"export", {"export", romPath, "monster", "0", link("m.png", victim)}, dir.file("m.png")},
        {"raw pair", {"export", romPath, "portrait", "1", link("f.bin", victim)}, dir.file("f.bin")},
        {"raw pair's palette", {"export", romPath, "portrait", "1", dir.file("g.bin")}, plantedPalette},
        {"palette", {"export-palette", romPath, "monster", "0", link("m.gpl", victim)}, dir.file("m.gpl")},
        {"animation", {"export-animation", romPath, "0", "walk-down", link("w.gif", victim)}, dir.file("w.gif")},
        {"convert", {"convert", writePicture("in.png"), link("c.bmp", victim)}, dir.file("c.bmp")},
        {"export-all", {"export-all", romPath, folder.string()}, planted.string()},
    };
    for (const auto& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
        EXPECT_FALSE(fs::is_symlink(c.target)) << c.name;
        EXPECT_GT(fs::file_size(c.target), 0u) << c.name;
        ASSERT_EQ(readFileBytes(victim), victimBytes) << c.name;
    }
}

TEST_F(HostileFilesCli, ExportAllChecksEveryTargetFirstAndNamesOlderPictures)
{
    const fs::path folder = dir.path() / "hack";
    // An empty folder name is refused, not taken as the current folder.
    CliRun result = run({"export-all", romPath, ""});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(contains(result.err, "No folder was given")) << result.err;

    // A folder where the last character's picture goes: nothing at all is written.
    fs::create_directories(folder / "characters" / "021 Kefka.png");
    result = run({"export-all", romPath, folder.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(contains(result.err, (folder / "characters" / "021 Kefka.png").string() + ": it is a folder"))
        << result.err;
    EXPECT_FALSE(fs::exists(folder / "monsters"));
    fs::remove_all(folder);

    // A new folder, made with its parents; then an older picture beside the new ones.
    const fs::path deep = dir.path() / "new" / "hack";
    result = run({"export-all", romPath, deep.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    ASSERT_TRUE(writeFileBytes((deep / "monsters" / "000 OldName.png").string(), readFileBytes((deep / "monsters" / "005 Mon5.png").string())));
    ASSERT_TRUE(writeFileBytes((deep / "portraits" / "000 Terra.bmp").string(), Bytes{1}));
    ASSERT_TRUE(writeFileBytes((deep / "portraits" / "notes.txt").string(), Bytes{1}));
    result = run({"export-all", romPath, deep.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(contains(result.err, "Warning: " + deep.string() + " also holds 2 older pictures")) << result.err;
    EXPECT_TRUE(contains(result.err, "\n  monsters/000 OldName.png\n")) << result.err;
    EXPECT_TRUE(contains(result.err, "\n  portraits/000 Terra.bmp\n")) << result.err;
    EXPECT_FALSE(contains(result.err, "notes.txt")) << "import-all never reads it";
}

// A pipe nobody writes to (or reads from) as any file the tool opens: the command
// ends at once with the reason; nothing waits.
TEST_F(HostileFilesCli, APipeAsAnyInputOrOutputIsRefusedWithoutWaiting)
{
    const std::string picture = fifo("pipe.png");
    const std::string palette = fifo("pipe.pal");
    const std::string bin = fifo("pipe.bin");
    const std::string rom = fifo("pipe.smc");
    const std::string otherRom = dir.file("other.smc");
    Bytes other = original;
    other[1000] ^= 1;
    ASSERT_TRUE(writeFileBytes(otherRom, other));
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {"picture in", {"import", romPath, "monster", "0", picture}, "not a regular file"},
        {"picture info", {"image-info", picture}, "not a regular file"},
        {"convert in", {"convert", picture, dir.file("out.png")}, "not a regular file"},
        {"palette in", {"import-palette", romPath, "monster", "0", palette}, "not a regular file"},
        {"raw pair in", {"import", romPath, "portrait", "0", bin}, "not a regular file"},
        {"ROM in", {"info", rom}, "not a regular file"},
        {"picture out", {"export", romPath, "monster", "0", picture}, "nothing takes what is written"},
        {"palette out", {"export-palette", romPath, "monster", "0", palette}, "nothing takes what is written"},
        {"animation out", {"export-animation", romPath, "0", "walk-down", picture}, "nothing takes what is written"},
        {"patch out", {"make-patch", romPath, otherRom, fifo("pipe.bps")}, "nothing reads from the pipe"},
    };
    for (const auto& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.name << ": " << result.err;
        EXPECT_TRUE(contains(result.err, c.says)) << c.name << ": " << result.err;
    }
    EXPECT_EQ(readFileBytes(romPath), original);
}

// Endless devices and huge files are refused by their size or kind before they are
// read; the refusal says the limit.
TEST_F(HostileFilesCli, AnEndlessDeviceOrAHugeFileIsRefusedBeforeItIsRead)
{
    const std::string huge = dir.file("huge.png");
    ASSERT_TRUE(writeFileBytes(huge, Bytes{0x89}));
    fs::resize_file(huge, uint64_t(2) << 30); // sparse: takes no room on the disk
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {"zero device", {"image-info", link("zero.png", "/dev/zero")}, "not a regular file"},
        {"random device", {"import", romPath, "monster", "0", link("random.png", "/dev/urandom")}, "not a regular file"},
        {"huge picture", {"image-info", huge}, "is 2147483648 bytes long, larger than the 65 MiB a picture file may have"},
        {"huge palette", {"import-palette", romPath, "monster", "0", link("huge.pal", huge)},
         "larger than the 1 MiB a palette file may have"},
        {"zero raw pair", {"import", romPath, "portrait", "0", link("zero.bin", "/dev/zero")}, "not a regular file"},
    };
    for (const auto& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.name << ": " << result.err;
        EXPECT_TRUE(contains(result.err, c.says)) << c.name << ": " << result.err;
    }
    EXPECT_EQ(readFileBytes(romPath), original);
}

// Even root cannot make a file whose name is longer than the system allows: the work
// copy beside a ROM of a 240-letter name cannot be made, so the save fails for
// everyone, as a full disk would.
TEST_F(HostileFilesCli, AFailedSaveReportsNothingAsDoneAndGivesTheSystemsReason)
{
    const std::string longRom = dir.file(std::string(240, 'r') + ".smc");
    ASSERT_TRUE(writeFileBytes(longRom, original));
    const fs::path folder = dir.path() / "hack";
    ASSERT_EQ(run({"export-all", longRom, folder.string()}).exitCode, 0);
    // One character sheet changed, its colour numbers and palette as they were.
    const fs::path sheet = folder / "characters" / "004 Edgar.png";
    IndexedImage picture;
    ASSERT_TRUE(LoadImageFileKeepingColourOrder(picture, sheet.string(), 16, 128, 128).kept());
    for (size_t i = 0; i < picture.pixels.size(); i += 8)
        picture.pixels[i] = uint8_t((picture.pixels[i] + 1) % 16);
    ASSERT_TRUE(WriteImageFile(picture, sheet.string(), picture.width, picture.height));
    const std::string palette = dir.file("p.pal");
    ASSERT_EQ(run({"export-palette", romPath, "portrait", "5", palette}).exitCode, 0);

    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } cases[] = {
        {"import-all", {"import-all", longRom, folder.string()}},
        {"import", {"import", longRom, "character", "4", sheet.string(), "--keep-color-order"}},
        {"import-palette", {"import-palette", longRom, "portrait", "3", palette}},
    };
    for (const auto& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_EQ(result.out, "") << c.name << ": nothing may be reported as imported";
        EXPECT_TRUE(contains(result.err, ": File name too long. Nothing was written.")) << c.name << ": " << result.err;
        EXPECT_EQ(readFileBytes(longRom), original) << c.name;
    }
}

} // namespace

namespace {

TEST_F(HostileFilesCli, UsageErrorsSayWhatIsAllowed)
{
    const std::string gif = dir.file("walk.gif");
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } cases[] = {
        {{"export-animation", romPath, "0", "walk-down", gif, "--scale", "1.5"},
         "--scale: '1.5' is not allowed: give a whole number from 1 to 8"},
        {{"export-animation", romPath, "0", "walk-down", gif, "--scale", "9"},
         "--scale: '9' is not allowed: give a whole number from 1 to 8"},
        {{"convert", writePicture("in.png"), dir.file("out.png"), "--colours", "reduce", "--max-colours", "2.5"},
         "--max-colours: '2.5' is not allowed: give a whole number from 2 to 16"},
    };
    for (const auto& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.says;
        EXPECT_TRUE(contains(result.err, c.says)) << result.err;
    }
    EXPECT_FALSE(fs::exists(gif));
}

// A picture of colour 0 alone (a 1x1 picture: its one pixel is the background) would
// make the monster vanish.
TEST_F(HostileFilesCli, AMonsterPictureWithoutAFigurePixelIsRefused)
{
    const std::string dot = writePicture("dot.png", 1, 1);
    for (const char* colours : {"file", "reduce"}) {
        const CliRun result = run({"import", romPath, "monster", "3", dot, "--colours", colours});
        EXPECT_EQ(result.exitCode, 1) << colours;
        EXPECT_TRUE(contains(result.err, dot + " has no figure pixel")) << colours << ": " << result.err;
    }
    EXPECT_EQ(readFileBytes(romPath), original);
}

// Each line of the folder report names one file, whatever its name holds.
TEST_F(HostileFilesCli, AFileNameWithALineBreakStaysOnOneReportLine)
{
    const fs::path folder = dir.path() / "hack";
    ASSERT_EQ(run({"export-all", romPath, folder.string()}).exitCode, 0);
    ASSERT_TRUE(writeFileBytes((folder / "monsters" / "notes\nimported 001 Fake.png").string(), Bytes{1}));
    const CliRun result = run({"import-all", romPath, folder.string(), "--dry-run"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(contains(result.out, "ignored monsters/notes\\nimported 001 Fake.png (")) << result.out;
    EXPECT_FALSE(contains(result.out, "\nimported ")) << result.out;
}

} // namespace
