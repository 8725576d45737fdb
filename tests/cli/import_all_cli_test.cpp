// import-all run as a process: a folder that export-all wrote, edited the ways artists
// and hackers edit it, goes back into the ROM. Every case ends with the ROM file
// checked byte for byte: untouched where nothing may be written, and equal to what
// the one-picture import writes where the folder changed one picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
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

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Changes a picture of the folder in place, keeping its colour numbers and palette:
// the colour of one pixel in every eight moves on by one.
void repaint(const fs::path& file)
{
    IndexedImage picture;
    ASSERT_TRUE(LoadImageFileKeepingColourOrder(picture, file.string(), 16, 128, 128).kept()) << file;
    for (size_t i = 0; i < picture.pixels.size(); i += 8)
        picture.pixels[i] = uint8_t((picture.pixels[i] + 1) % std::max(2, int(picture.colorCount)));
    ASSERT_TRUE(WriteImageFile(picture, file.string(), picture.width, picture.height)) << file;
}

// Changes one colour of a picture of the folder, its pixels as they are.
void recolour(const fs::path& file, int colour)
{
    IndexedImage picture;
    ASSERT_TRUE(LoadImageFileKeepingColourOrder(picture, file.string(), 16, 128, 128).kept()) << file;
    picture.palette[size_t(colour)] = RgbColor(uint8_t(picture.palette[size_t(colour)].red ^ 0x80), 8, 16);
    ASSERT_TRUE(WriteImageFile(picture, file.string(), picture.width, picture.height)) << file;
}

class ImportAllCli : public testing::Test {
public:
    fs::path file(const std::string& name) const { return folder / name; }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(SampleRom().writeTo(romPath, true));
        original = readFileBytes(romPath);
    }

    CliRun run(const std::vector<std::string>& arguments) { return runCli(arguments, dir.path().string()); }

    void exportFolder(const std::string& format = "png")
    {
        const CliRun exported = run({"export-all", romPath, folder.string(), "--format", format});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
    }

    // The ROM as the one-picture import leaves it, from the original file; a paletted
    // picture keeps its colour numbers, as in the folder.
    std::vector<uint8_t> importedAlone(const std::string& kind, int index, const fs::path& file)
    {
        const std::string copy = dir.file("alone.smc");
        EXPECT_TRUE(writeFileBytes(copy, original));
        std::vector<std::string> arguments = {"import", copy, kind, std::to_string(index), file.string()};
        if (file.extension() != ".bin")
            arguments.push_back("--keep-color-order");
        const CliRun imported = run(arguments);
        EXPECT_EQ(imported.exitCode, 0) << imported.err;
        return readFileBytes(copy);
    }

    TempDir dir;
    std::string romPath = dir.file("game.smc");
    fs::path folder = dir.path() / "hack";
    std::vector<uint8_t> original;
};

TEST_F(ImportAllCli, AnUntouchedFolderOfEveryFormatImportsNothingAndLeavesTheRomAsItWas)
{
    for (const char* format : {"png", "bmp", "pcx", "gif"}) {
        fs::remove_all(folder);
        exportFolder(format);
        const CliRun result = run({"import-all", romPath, folder.string()});
        EXPECT_EQ(result.exitCode, 0) << format << result.err;
        EXPECT_EQ(result.out, "0 pictures imported, 596 unchanged\n") << format;
        EXPECT_EQ(readFileBytes(romPath), original) << format;
    }
}

// One edited picture of each kind: the ROM afterwards is exactly what importing that
// file alone writes, and a second run finds nothing left to import.
TEST_F(ImportAllCli, OneEditedPictureOfEachKindIsImportedAsTheSingleImportWould)
{
    struct Case {
        const char* file;
        const char* kind;
        int index;
        std::function<void(const fs::path&)> edit;
    };
    const Case cases[] = {
        {"monsters/005 Mon5.png", "monster", 5, repaint},
        {"monsters/006 Mon6.png", "monster", 6, [](const fs::path& f) { recolour(f, 3); }},
        {"espers/003 Abcdefgh.png", "esper", 3, repaint},
        {"portraits/006 Celes.png", "portrait", 6, repaint},
        {"characters/004 Edgar.png", "character", 4, repaint},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFileBytes(romPath, original));
        fs::remove_all(folder);
        exportFolder();
        c.edit(file(c.file));
        const std::vector<uint8_t> expected = importedAlone(c.kind, c.index, file(c.file));
        ASSERT_NE(expected, original) << c.file;

        const CliRun result = run({"import-all", romPath, folder.string()});
        EXPECT_EQ(result.exitCode, 0) << c.file << result.err;
        EXPECT_EQ(result.out, std::string("imported ") + c.file + "\n1 picture imported, 595 unchanged\n");
        EXPECT_EQ(readFileBytes(romPath), expected) << c.file;

        const CliRun again = run({"import-all", romPath, folder.string()});
        EXPECT_EQ(again.out, "0 pictures imported, 596 unchanged\n") << c.file;
        EXPECT_EQ(readFileBytes(romPath), expected) << c.file;
    }
}

// The raw pair the community's sprite packs use: an untouched pair is unchanged, an
// edited one is taken as the pair import takes it, tiles and colours.
TEST_F(ImportAllCli, ARawCharacterPairInTheFolderIsComparedAndImportedAsAPair)
{
    exportFolder();
    fs::remove(file("characters/007 Strago.png"));
    const fs::path bin = file("characters/007 Strago.bin");
    ASSERT_EQ(run({"export", romPath, "character", "7", bin.string()}).exitCode, 0);
    CliRun result = run({"import-all", romPath, folder.string()});
    EXPECT_EQ(result.out, "0 pictures imported, 596 unchanged\n") << result.err;
    EXPECT_EQ(readFileBytes(romPath), original);

    std::vector<uint8_t> tiles = readFileBytes(bin.string());
    for (size_t i = 0; i < tiles.size(); i += 7)
        tiles[i] ^= 0x5A;
    ASSERT_TRUE(writeFileBytes(bin.string(), tiles));
    const std::vector<uint8_t> expected = importedAlone("character", 7, bin);

    result = run({"import-all", romPath, folder.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "imported characters/007 Strago.bin\n1 picture imported, 595 unchanged\n");
    EXPECT_EQ(readFileBytes(romPath), expected);
}

// Whatever is refused, every refused file is named with its reason on its own line,
// the exit code is 1 and not one byte of the ROM changes, although other files of the
// folder were fine to import.
TEST_F(ImportAllCli, AnyRefusedFileStopsTheWholeImport)
{
    struct Case {
        const char* name;
        std::function<void(ImportAllCli&)> edit;
        std::vector<std::string> refusedLines; // each the start of one line of stderr
    };
    const Case cases[] = {
        {"damaged file",
         [](ImportAllCli& t) {
             const fs::path damaged = t.file("monsters/007 Mon7.png");
             std::vector<uint8_t> bytes = readFileBytes(damaged.string());
             bytes.resize(bytes.size() / 2);
             ASSERT_TRUE(writeFileBytes(damaged.string(), bytes));
         },
         {"monsters/007 Mon7.png: "}},
        {"too large",
         [](ImportAllCli& t) {
             ASSERT_TRUE(writeBandedPicture(t.file("portraits/006 Celes.png").string(), 48, 48, 16));
         },
         {"portraits/006 Celes.png: "}},
        {"too small",
         [](ImportAllCli& t) {
             ASSERT_TRUE(writeBandedPicture(t.file("characters/003 Shadow.png").string(), 16, 24, 16));
         },
         {"characters/003 Shadow.png: The picture is 16x24, smaller than the sheet (128x120)"}},
        {"shared graphic edited in one entry only",
         [](ImportAllCli& t) { repaint(t.file("monsters/000 Mon0.png")); },
         {"monsters/000 Mon0.png: Conflicts with monsters/001 Big Bird.png",
          "monsters/001 Big Bird.png: Conflicts with monsters/000 Mon0.png"}},
        {"shared palette recoloured in one portrait only",
         [](ImportAllCli& t) { recolour(t.file("portraits/000 Terra.png"), 5); },
         {"portraits/000 Terra.png: Conflicts with portraits/012 Gogo.png",
          "portraits/012 Gogo.png: Conflicts with portraits/000 Terra.png"}},
        {"two files for one entry asking for different pictures",
         [](ImportAllCli& t) {
             fs::copy_file(t.file("portraits/006 Celes.png"), t.file("portraits/006 Celes again.png"));
             repaint(t.file("portraits/006 Celes again.png"));
         },
         {"portraits/006 Celes again.png: Conflicts with portraits/006 Celes.png",
          "portraits/006 Celes.png: Conflicts with portraits/006 Celes again.png"}},
        {"frames sharing a tile changed differently",
         [](ImportAllCli& t) {
             // Frame 30 shows frame 5's tiles again (at (96, 72) and (80, 0) of the sheet).
             const fs::path sheet = t.file("characters/004 Edgar.png");
             IndexedImage picture;
             ASSERT_TRUE(LoadImageFileKeepingColourOrder(picture, sheet.string(), 16, 128, 128).kept());
             const uint8_t stored = picture.pixel(80, 0);
             picture.setPixel(80, 0, uint8_t((stored + 1) % 16));
             picture.setPixel(96, 72, uint8_t((stored + 2) % 16));
             ASSERT_TRUE(WriteImageFile(picture, sheet.string(), picture.width, picture.height));
         },
         {"characters/004 Edgar.png: Frames that show one tile of the game were changed differently (frames 5 and "
          "30)"}},
        {"short raw pair",
         [](ImportAllCli& t) {
             ASSERT_TRUE(writeFileBytes(t.file("characters/002 Cyan.bin").string(), std::vector<uint8_t>(100)));
         },
         {"characters/002 Cyan.bin: "}},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        exportFolder();
        repaint(file("portraits/009 Setzer.png")); // a good edit beside the refused one
        c.edit(*this);
        const CliRun result = run({"import-all", romPath, folder.string()});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        for (const std::string& line : c.refusedLines)
            EXPECT_TRUE(contains(result.err, "\n" + line) || result.err.rfind(line, 0) == 0)
                << c.name << ": no line starting " << line << " in\n" << result.err;
        EXPECT_TRUE(contains(result.err, "Nothing was written: " + std::to_string(c.refusedLines.size())))
            << c.name << '\n' << result.err;
        EXPECT_EQ(readFileBytes(romPath), original) << c.name;
    }
}

TEST_F(ImportAllCli, EntriesSharingAGraphicImportWhenEveryFileAsksForTheSamePicture)
{
    exportFolder();
    repaint(file("monsters/000 Mon0.png"));
    repaint(file("monsters/001 Big Bird.png"));
    const CliRun result = run({"import-all", romPath, folder.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "imported monsters/000 Mon0.png\nimported monsters/001 Big Bird.png\n2 pictures imported, 594 unchanged\n");
    EXPECT_NE(readFileBytes(romPath), original);
    EXPECT_EQ(run({"import-all", romPath, folder.string()}).out, "0 pictures imported, 596 unchanged\n");
}

// Files that disagree are reported once per group: each file gets one line, and the
// report grows with the files, not with their pairs. Where only one file changed, the
// report names it and says how the folder can agree.
TEST_F(ImportAllCli, ConflictingFilesAreReportedOnceAndTheChangedOneIsNamed)
{
    exportFolder();
    repaint(file("monsters/000 Mon0.png"));
    CliRun result = run({"import-all", romPath, folder.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(contains(result.err, "monsters/001 Big Bird.png: Conflicts with monsters/000 Mon0.png (the two "
                                     "entries share one stored graphic): the files ask for different results. Only "
                                     "monsters/000 Mon0.png was changed: edit the other files alike"))
        << result.err;

    fs::remove_all(folder);
    exportFolder();
    const int copies = 300;
    for (int i = 0; i < copies; ++i) {
        const fs::path copy = file("portraits/006 Celes " + std::to_string(i) + ".png");
        fs::copy_file(file("portraits/006 Celes.png"), copy);
        IndexedImage picture;
        ASSERT_TRUE(LoadImageFileKeepingColourOrder(picture, copy.string(), 16, 128, 128).kept());
        picture.setPixel(i % 40, i / 40, uint8_t((picture.pixel(i % 40, i / 40) + 1) % 16));
        ASSERT_TRUE(WriteImageFile(picture, copy.string(), picture.width, picture.height));
    }
    result = run({"import-all", romPath, folder.string()});
    EXPECT_EQ(result.exitCode, 1);
    // The copies and the untouched file, whose entry shows the last copy after the import.
    EXPECT_TRUE(contains(result.err, "Nothing was written: " + std::to_string(copies + 1) + " files were refused."))
        << result.err.substr(0, 2000);
    EXPECT_TRUE(contains(result.err, "and 299 other files listed with it")) << result.err.substr(0, 2000);
    EXPECT_LT(result.err.size(), size_t(copies) * 1000) << "one group, not every pair";
    EXPECT_EQ(readFileBytes(romPath), original);
}

TEST_F(ImportAllCli, TwoFilesGivingOneEntryTheSamePictureCountOnce)
{
    exportFolder();
    repaint(file("portraits/006 Celes.png"));
    fs::copy_file(file("portraits/006 Celes.png"), file("portraits/006 Celes again.png"));
    const CliRun result = run({"import-all", romPath, folder.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "imported portraits/006 Celes again.png\n1 picture imported, 596 unchanged\n");
}

// The space the monster graphics have is checked for all imports together: forty
// large pictures fit one by one, not all at once.
TEST_F(ImportAllCli, MonsterGraphicsThatDoNotFitTogetherAreRefused)
{
    exportFolder();
    for (int i = 100; i < 140; ++i) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder / "monsters"))
            if (entry.path().filename().string().rfind(std::to_string(i) + " ", 0) == 0) {
                ASSERT_TRUE(writeBandedPicture(entry.path().string(), 128, 128, 16));
            }
    }
    const CliRun result = run({"import-all", romPath, folder.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(contains(result.err, "Nothing was written: 40 files were refused.")) << result.err;
    EXPECT_EQ(readFileBytes(romPath), original);
}

TEST_F(ImportAllCli, OtherFilesAreListedAsIgnoredAndADryRunWritesNothing)
{
    exportFolder();
    ASSERT_TRUE(writeFileBytes(file("notes.txt").string(), {'h', 'i'}));
    ASSERT_TRUE(writeFileBytes(file("monsters/readme.md").string(), {'h', 'i'}));
    ASSERT_TRUE(writeFileBytes(file(".hidden").string(), {'h', 'i'}));
    fs::copy_file(file("monsters/005 Mon5.png"), file("monsters/999 Nobody.png"));
    fs::copy_file(file("monsters/005 Mon5.png"), file("monsters/Mon5 copy.png"));
    ASSERT_TRUE(writeFileBytes(file("portraits/003 Shadow.pal").string(), std::vector<uint8_t>(32)));
    fs::create_directory(folder / "sketches");
    repaint(file("espers/000 Esper0.png"));

    CliRun result = run({"import-all", romPath, folder.string(), "--dry-run"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "ignored monsters/999 Nobody.png (there is no entry 999 (monsters 0-383))\n"
                          "ignored monsters/Mon5 copy.png (the name does not start with the entry's number)\n"
                          "ignored monsters/readme.md (not a .png, .bmp, .pcx or .gif picture)\n"
                          "ignored portraits/003 Shadow.pal (a .pal without the .bin of the same name)\n"
                          "ignored notes.txt (not inside monsters/, espers/, portraits/ or characters/)\n"
                          "ignored sketches/ (not monsters/, espers/, portraits/ or characters/)\n"
                          "would import espers/000 Esper0.png\n"
                          "1 picture would be imported, 595 unchanged\n"
                          "Dry run: nothing was written.\n");
    EXPECT_EQ(readFileBytes(romPath), original);

    result = run({"import-all", romPath, folder.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(readFileBytes(romPath), original);
}

TEST_F(ImportAllCli, UsageAndFolderErrors)
{
    EXPECT_EQ(run({"import-all", romPath, dir.file("missing")}).exitCode, 1);
    EXPECT_EQ(run({"import-all", romPath}).exitCode, 2);
    EXPECT_EQ(run({"import-all", romPath, dir.path().string(), "--dither"}).exitCode, 2);
    EXPECT_EQ(run({"import-all", romPath, dir.path().string(), "--colours", "odd"}).exitCode, 2);
    EXPECT_EQ(readFileBytes(romPath), original);
}

} // namespace
