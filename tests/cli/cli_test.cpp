/*
 * Drives the quillfern-cli program as a child process and checks its exit code, its printed lines
 * and its error text against a sample ROM that each test rebuilds in a fresh temporary folder. The
 * fixture writes the sample ROM in SetUp, run() starts one command, and most tests read their
 * results back through a later "dump". A dump prints a meta line, a size line ("indexed W H N" or
 * "rgb W H"), a palette line, then one text row per pixel row with two hex digits per pixel.
 * Refusals are checked by comparing the ROM's bytes before and after. The tests expect exit code 0
 * on success, 1 when a command is refused or a file fails, and 2 for a bad command line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "image/load_image_file.h"
#include "image/palette_file.h"
#include "image/png_file.h"
#include "rom/rom_image.h"
#include "rom/snes_checksum.h"
#include "support/banded_picture.h"
#include "rom/characters/sprite_sheet.h"
#include "support/file_bytes.h"
#include "support/process_runner.h"
#include "support/system_user.h"
#include "support/sample_rom.h"
#include "support/temp_dir.h"

namespace {

// Holds the same three results as CliRun, plus a splitter for the standard output.
struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    // std::getline drops each newline and adds no empty last line after a final newline, so
    // "a\nb\n" gives two lines and an empty output gives none.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        std::istringstream stream(out);
        for (std::string line; std::getline(stream, line);)
            result.push_back(line);
        return result;
    }
};

// Each test gets its own TempDir and SampleRom, so any ROM a test writes is gone before the next
// test starts.
class CliTest : public testing::Test {
protected:
    void SetUp() override
    {
        romPath = dir.file("game.smc");
        // The ROM is written headered, as info's first line later confirms. An ASSERT here ends
        // the test before its body runs if the write fails.
        ASSERT_TRUE(sample.writeTo(romPath, true));
    }

    // Calls runProcess with only the program and its arguments, then copies the exit code and both
    // captured streams into a CliResult.
    CliResult run(const std::vector<std::string>& arguments)
    {
        const ProcessRun run = runProcess(QUILLFERN_CLI_PATH, arguments);
        CliResult result;
        result.exitCode = run.exitCode;
        result.out = run.out;
        result.err = run.err;
        return result;
    }

    // Writes a picture of at most 16 colours, in the format its name asks for.
    std::string writePicture(const std::string& name, int width, int height, int colours)
    {
        // The path comes from the temporary folder, so pictures of the same name overwrite each
        // other within one test.
        const std::string path = dir.file(name);
        // EXPECT rather than ASSERT: a failed write is recorded, but the path is still returned,
        // and the command that reads it then fails on its own.
        EXPECT_TRUE(writeBandedPicture(path, width, height, colours)) << name;
        return path;
    }

    TempDir dir;
    SampleRom sample;
    std::string romPath;
};

// Rebuilds one dump row from expected indices: row y of a width-wide buffer, two lowercase hex
// digits per pixel, so index 10 gives "0a" and index 0 gives "00". The buffer must hold at least
// (y + 1) * width entries.
std::string pixelRow(const std::vector<uint8_t>& pixels, int width, int y)
{
    // Lowercase digits, so dumped pixel rows must be lowercase to compare equal. Palette words,
    // built by hexWord, are uppercase.
    static const char digits[] = "0123456789abcdef";
    std::string row;
    for (int x = 0; x < width; ++x) {
        const uint8_t index = pixels[size_t(y * width + x)];
        row += digits[index >> 4];
        row += digits[index & 15];
    }
    return row;
}

// Info prints exactly 16 lines in a fixed order, and most checks index them by position.
TEST_F(CliTest, InfoReportsTheHeaderAndTheMonsterSet)
{
    const CliResult result = run({"info", romPath});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines = result.lines();
    // The line count is asserted first so that the fixed indexes below stay within range.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "header: headered");
    EXPECT_EQ(lines[1], "size: " + std::to_string(4 * 1024 * 1024 + 512));
    // rfind(prefix, 0) == 0 is a prefix test: it checks only the start of the slots line, whose
    // figures are not fixed here.
    EXPECT_EQ(lines[2].rfind("slots: ", 0), 0u);
    EXPECT_EQ(lines[4], "small molds: " + std::to_string(sample.monsters.smallMolds.size()));
    EXPECT_EQ(lines[6], "layout: expanded");
    EXPECT_EQ(lines[7], "game version: 1.0");
    EXPECT_EQ(lines[8], "graphics room: 291776 bytes at ROM offset 0x320000");
    EXPECT_EQ(lines[9], "mold room: 5120 bytes at ROM offset 0x31A824");
    // Used and free add up to the room; free is the free space line's figure.
    EXPECT_EQ(lines[10], "graphics used: " + std::to_string(291776 - std::stoi(lines[3].substr(12))) + " bytes, " +
                             lines[3].substr(12) + " free");
    EXPECT_EQ(lines[11].rfind("molds used: ", 0), 0u) << lines[11];
    EXPECT_EQ(lines[12], "checksum: right");
    EXPECT_EQ(lines[13], "field sprite sets: 165");
    EXPECT_EQ(lines[14], "field sprite sets outside the graphics: 0");
    EXPECT_EQ(lines[15], "vehicle tiles: 256");

    // Without the game's code the expanded places are assumed, and said so; a wrong
    // checksum is reported and left alone.
    SampleRom withoutCode;
    // With the layout only assumed, info must say "assumed expanded" and report the game version
    // as unknown.
    withoutCode.monsters.layout.kind = MonsterLayout::Kind::Assumed;
    std::vector<uint8_t> bytes = withoutCode.build().fileBytes(true);
    // Flips one bit of the ROM past its 512-byte header. The test then expects the checksum line
    // to report "not right" and to say that saves leave the checksum as it is.
    bytes[512 + 0xFFDE] ^= 1;
    ASSERT_TRUE(writeFileBytes(dir.file("assumed.smc"), bytes));
    // The exit code is not checked here; the line count and the three lines are enough.
    const std::vector<std::string> assumed = run({"info", dir.file("assumed.smc")}).lines();
    ASSERT_EQ(assumed.size(), 16u);
    EXPECT_EQ(assumed[6].rfind("layout: assumed expanded (", 0), 0u) << assumed[6];
    EXPECT_EQ(assumed[7], "game version: unknown");
    EXPECT_EQ(assumed[12], "checksum: not right (saves leave it as it is)");
}

// Checks dumps of four kinds against the sample builder's own pixels: a monster, a character
// sheet, a portrait and a backdrop.
TEST_F(CliTest, DumpShowsTheBuildersPictures)
{
    const int entry = 51; // shares its stored graphic with entry 50
    CliResult result = run({"dump", romPath, "monster", std::to_string(entry)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> lines = result.lines();
    const MonsterRomRecord& record = sample.monsters.records[entry];
    // A large monster dumps at 128x128 and any other at 64x64, so entry 51's size follows its
    // record.
    const int side = record.isLarge ? 128 : 64;
    EXPECT_NE(lines[0].find(" colors=" + std::to_string(record.colourCount) + " "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" name=" + sample.monsters.monsterNames[entry]), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "indexed " + std::to_string(side) + " " + std::to_string(side) + " " +
                            std::to_string(record.colourCount));
    // Three leading lines (meta, size, palette) plus one line per pixel row, for example 67 lines
    // for a 64-pixel monster.
    ASSERT_EQ(lines.size(), size_t(3 + side));
    // Entry 51 shares its stored graphic with entry 50, so matching rows show that the shared
    // bytes are decoded for this entry too.
    const std::vector<uint8_t>& pixels = sample.monsters.expectedPixels(entry);
    for (int y = 0; y < side; ++y)
        ASSERT_EQ(lines[size_t(3 + y)], pixelRow(pixels, side, y)) << "row " << y;

    result = run({"dump", romPath, "character", "3"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    lines = result.lines();
    EXPECT_EQ(lines[1], "indexed 128 128 16");
    // Frame 9 sits at (16, 24) of the sheet.
    const std::string& row = lines[size_t(3 + 24 + 2)];
    // Columns 16 to 31 of the sheet are frame 9's columns 0 to 15. For x = 0 the two characters
    // sit at offset 32.
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(std::stoi(row.substr(size_t(2 * (16 + x)), 2), nullptr, 16), sample.characters.framePixel(3, 9, x, 2));

    result = run({"dump", romPath, "portrait", "4"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    lines = result.lines();
    EXPECT_EQ(lines[1], "indexed 40 40 16");
    for (int y = 0; y < 40; ++y)
        ASSERT_EQ(lines[size_t(3 + y)], pixelRow(sample.portraits.pictures[4], 40, y));

    result = run({"dump", romPath, "backdrop", "6"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    lines = result.lines();
    EXPECT_EQ(lines[0], "meta kind=backdrop index=6");
    EXPECT_EQ(lines[1], "rgb 128 128");
    std::string blueRow;
    for (int x = 0; x < 128; ++x)
        blueRow += "1E3CF0";
    EXPECT_EQ(lines[2], blueRow);
}

// The exported file may be smaller than the dump: its width and height must be the smallest
// multiple of 8 that covers every non-zero pixel.
TEST_F(CliTest, ExportWritesTheUsedExtent)
{
    const int entry = 7;
    // The full-size dump of the same entry gives the reference pixels for the extent.
    const CliResult dumped = run({"dump", romPath, "entry", std::to_string(entry)});
    ASSERT_EQ(dumped.exitCode, 0);
    // An upper-case extension; the test expects export to accept it and image-info to read the
    // file back.
    const std::string file = dir.file("seven.PCX");
    ASSERT_EQ(run({"export", romPath, "entry", std::to_string(entry), file}).exitCode, 0);
    const CliResult info = run({"image-info", file});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const std::vector<std::string> lines = info.lines();
    // The extent is the block of tiles holding content, counted from the top left.
    const std::vector<std::string> full = dumped.lines();
    int width = 0;
    int height = 0;
    for (size_t y = 3; y < full.size(); ++y) {
        for (size_t x = 0; x < full[y].size() / 2; ++x) {
            if (full[y].substr(2 * x, 2) != "00") {
                width = std::max(width, int(x / 8 + 1) * 8);
                height = std::max(height, int((y - 3) / 8 + 1) * 8);
            }
        }
    }
    // The image-info size line reads "indexed W H N": the first word is skipped, then width and
    // height are read as numbers.
    std::istringstream header(lines[1]);
    std::string word;
    int exportedWidth = 0;
    int exportedHeight = 0;
    header >> word >> exportedWidth >> exportedHeight;
    EXPECT_EQ(exportedWidth, width);
    EXPECT_EQ(exportedHeight, height);
}

// Uses image-info's reading of the file as the reference, then checks that import followed by dump
// places that reading in the esper.
TEST_F(CliTest, ImportedPicturesShowInTheNextDump)
{
    // A 100x40 picture makes the esper large, the picture in its top-left corner as
    // the file reader reads it (a 4-bit PNG keeps all 16 palette entries), the rest
    // transparent.
    const std::string picture = writePicture("new.png", 100, 40, 5);
    const CliResult read = run({"image-info", picture});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    const std::vector<std::string> readLines = read.lines();
    CliResult result = run({"import", romPath, "esper", "2", picture});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    result = run({"dump", romPath, "esper", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> lines = result.lines();
    // The reader reports 16 colours for a 5-colour 4-bit PNG, because such a file keeps all 16
    // palette entries.
    EXPECT_EQ(readLines[1], "indexed 100 40 16");
    // 100 is wider than 64, so the esper must become large (128x128) and keep all 16 colours.
    EXPECT_NE(lines[0].find(" colors=16 large=1 "), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "indexed 128 128 16");
    // Only the start of the palette line is compared: the picture's colours must come first.
    EXPECT_EQ(lines[2].substr(0, readLines[2].size()), readLines[2]) << "the picture's colours lead the palette";
    for (int y = 0; y < 128; ++y) {
        // Rows 0-39 are the picture's 100 pixels (200 characters) plus 28 pixels of index 0 (56
        // characters), 256 characters in all. Rows 40-127 are all zeros.
        const std::string expected = y < 40 ? readLines[size_t(3 + y)] + std::string(56, '0') : std::string(256, '0');
        ASSERT_EQ(lines[size_t(3 + y)], expected) << "row " << y;
    }

    // A banded 16-colour sheet that fills the whole character sheet.
    const std::string sheet = writePicture("sheet.bmp", 128, 128, 16);
    const CliResult sheetRead = run({"image-info", sheet});
    // Its frames 25-39 differ from frames 0-14, which show the same tiles: only --force
    // takes such a sheet.
    ASSERT_EQ(run({"import", romPath, "character", "12", sheet, "--force"}).exitCode, 0);
    result = run({"dump", romPath, "character", "12"});
    lines = result.lines();
    // Row 0 of the sheet holds frames 0-7, whose tiles are all shown first there.
    EXPECT_EQ(lines[3], sheetRead.lines()[3]);
}

// The sample's frames 25-39 show the tiles of frames 0-14 again: frame 30 is frame 5.
TEST_F(CliTest, ASheetWhoseFramesShareATileKeepsTheEditOrNamesTheFrames)
{
    // Exports character 3, then edits that export so the edit differs from the ROM only where
    // intended.
    const std::string exported = dir.file("sheet.png");
    ASSERT_EQ(run({"export", romPath, "character", "3", exported}).exitCode, 0);
    IndexedImage sheet;
    // Kept order means the pixel values are the file's own indices, so setting stored + 1 below
    // changes exactly one palette index.
    ASSERT_EQ(LoadImageFileKeepingColourOrder(sheet, exported, 16, 128, 128).order, ColourOrderResult::Kept);
    // The pixel at (100, 76) of the sheet, which is frame 30's pixel (4, 4).
    const uint8_t stored = sheet.pixel(96 + 4, 72 + 4);
    // Stays within the 16 indices: stored 15 gives 0.
    const uint8_t edited = uint8_t((stored + 1) % 16);
    // Frame 30's (4, 4), at (96, 72) on the sheet; frame 5 sits at (80, 0).
    const auto frame30Pixel = [&] {
        const std::vector<std::string> lines = run({"dump", romPath, "character", "3"}).lines();
        return std::stoi(lines[size_t(3 + 72 + 4)].substr(size_t(2 * (96 + 4)), 2), nullptr, 16);
    };

    // Only frame 30 differs from the ROM, so the tile it shares with frame 5 has a single new
    // drawing, and the import must take it.
    sheet.setPixel(96 + 4, 72 + 4, edited);
    ASSERT_TRUE(WritePng(sheet, dir.file("frame30.png"), 128, 128));
    CliResult result = run({"import", romPath, "character", "3", dir.file("frame30.png"), "--keep-color-order"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(frame30Pixel(), edited) << "the edit of the later frame comes through";

    // Frame 5 is redrawn as stored + 2 and frame 30 as stored + 3. The second write replaces the
    // first, so both.png holds both edits and the two frames disagree.
    sheet.setPixel(80 + 4, 0 + 4, uint8_t((stored + 2) % 16));
    ASSERT_TRUE(WritePng(sheet, dir.file("both.png"), 128, 128));
    sheet.setPixel(96 + 4, 72 + 4, uint8_t((stored + 3) % 16));
    ASSERT_TRUE(WritePng(sheet, dir.file("both.png"), 128, 128));
    const std::vector<uint8_t> before = readFileBytes(romPath);
    result = run({"import", romPath, "character", "3", dir.file("both.png"), "--keep-color-order"});
    // Two frames that draw one shared tile differently are refused with exit 1, and the error
    // names both frames.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("frames 5 and 30"), std::string::npos) << result.err;
    EXPECT_EQ(readFileBytes(romPath), before) << "nothing written";
    // With --force, the drawing of the lower-numbered frame, frame 5, wins.
    result = run({"import", romPath, "character", "3", dir.file("both.png"), "--keep-color-order", "--force"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(frame30Pixel(), (stored + 2) % 16) << "the lowest frame's drawing";
}

// Every command that writes the ROM keeps a right checksum pair right and leaves a
// wrong one alone.
TEST_F(CliTest, WritesKeepARightChecksumRight)
{
    // Reads a ROM file as a headered RomImage, the same form the test writes.
    const auto imageOf = [](const std::string& path) { return RomImage(readFileBytes(path), true); };
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        // Rewrites the sample at the start of each pass, so the wrong-checksum pass does not start
        // from the right pass's import.
        ASSERT_TRUE(sample.writeTo(romPath, true));
        RomImage image = imageOf(romPath);
        // Makes the checksum pair agree, so the first pass starts from a right checksum.
        ASSERT_TRUE(writeChecksum(image));
        if (!right) {
            // Four arbitrary bytes over the complement make the pair disagree for the second pass.
            const uint8_t wrong[4] = {1, 2, 3, 4};
            image.writeAt(SnesChecksum::complementOffset, wrong, sizeof wrong);
        }
        ASSERT_TRUE(writeFileBytes(romPath, image.fileBytes()));
        // The 40x40 picture matches the portrait size, so the import needs no --pad.
        const std::string picture = writePicture("face.png", 40, 40, 6);
        const CliResult result = run({"import", romPath, "portrait", "3", picture});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const RomImage saved = imageOf(romPath);
        // The import must really have changed the file, or the checksum checks below would prove
        // nothing.
        ASSERT_NE(saved.fileBytes(), image.fileBytes());
        EXPECT_EQ(checksumAgrees(saved), right);
        if (!right) {
            // A wrong pair must come back byte for byte as it was, not recomputed.
            EXPECT_EQ(storedChecksum(saved), storedChecksum(image));
        }
    }
}

TEST_F(CliTest, ARefusedImportLeavesTheRomUntouched)
{
    // Every case below is compared with these bytes, so each refusal must leave the whole file as
    // it was.
    const std::vector<uint8_t> before = readFileBytes(romPath);
    {
        // 17 colours cannot be written as a 4-bit PNG, so make the file by hand: a
        // 24-bit BMP with 17 distinct pixels.
        std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 17, 0, 0, 0, 1, 0,
                                    0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0};
        // Seventeen three-byte pixels whose first byte runs 0, 8, ... 128 and whose other bytes
        // are 0, which gives 17 distinct colours.
        for (int i = 0; i < 17; ++i) {
            bmp.push_back(uint8_t(i * 8));
            bmp.push_back(0);
            bmp.push_back(0);
        }
        bmp.push_back(0); // pad the row to 52 bytes
        // The header's 54 bytes, 51 pixel bytes and 1 pad byte make 106, small enough for the
        // single byte written here.
        bmp[2] = uint8_t(bmp.size());
        ASSERT_TRUE(writeFileBytes(dir.file("colours.bmp"), bmp));
    }
    // The start of a JPEG file, under a PNG's name.
    ASSERT_TRUE(writeFileBytes(dir.file("photo.png"), {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00}));
    // Each case pairs a command with the exact error text it must print. big.png (41x10) is
    // written while this array is built.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        // The words of the import preview, with the options that take such a picture.
        {{"import", romPath, "monster", "3", dir.file("colours.bmp")},
         "Image has over 16 colors; --colours reduce (fewer colours, on the game's steps) or --colours current (onto "
         "the entry's colours) takes it."},
        {{"import", romPath, "portrait", "3", writePicture("big.png", 41, 10, 3)}, "Image is 41x10, larger than 40x40"},
        {{"import", romPath, "character", "3", dir.file("missing.png")},
         "Error opening file " + dir.file("missing.png") + ": No such file or directory"},
        // Not a picture though named as one: the file is named.
        {{"import", romPath, "monster", "3", dir.file("photo.png")},
         dir.file("photo.png") + ": not a valid PNG picture, as its name says (a file of another kind, such as a "
                                 "JPEG, is not read whatever its name)."},
    };
    // Every case must exit with 1, print exactly its message plus a newline on stderr, and leave
    // the ROM's bytes unchanged.
    for (const auto& c : cases) {
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, c.message + "\n");
        EXPECT_EQ(readFileBytes(romPath), before) << c.message;
    }
}

// Names in a folder, sorted: after an import only the ROM, never its work copy.
std::vector<std::string> folderContent(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so sorting makes the comparison with an expected
    // list stable.
    std::sort(names.begin(), names.end());
    return names;
}

// Five files that cannot be opened as a ROM. Both a read (info) and a write (import) must print
// "Error loading ROM" and the reason, and touch nothing.
TEST_F(CliTest, ARomThatCannotBeOpenedIsRefusedWithTheReasonAndLeftUntouched)
{
    namespace fs = std::filesystem;
    // 3 MiB without the code that says where the monster graphics are.
    SampleRom withoutCode;
    withoutCode.monsters.layout.kind = MonsterLayout::Kind::Assumed;
    ASSERT_TRUE(withoutCode.writeTo(dir.file("unexpanded.smc"), true));
    std::vector<uint8_t> unexpanded = readFileBytes(dir.file("unexpanded.smc"));
    // Cuts the file to 512 + 3 MiB = 3146240 bytes, the size the expected reason quotes.
    unexpanded.resize(512 + 3 * 1024 * 1024);
    ASSERT_TRUE(writeFileBytes(dir.file("unexpanded.smc"), unexpanded));
    std::vector<uint8_t> cut = readFileBytes(romPath);
    // 512 + 0x2D6300 = 512 + 2974464 = 2974976 bytes, the figure the reason reports as the file's
    // length.
    cut.resize(512 + 0x2D6300);
    ASSERT_TRUE(writeFileBytes(dir.file("cut.smc"), cut));
    ASSERT_TRUE(writeFileBytes(dir.file("empty.smc"), {}));
    // A folder whose name looks like a ROM file.
    fs::create_directory(dir.file("folder.smc"));
    // Used only by the import variant of each case, which must fail on the ROM before it reads the
    // picture.
    const std::string picture = writePicture("sheet.bmp", 128, 128, 16);

    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {dir.file("missing.smc"), "The file \"" + dir.file("missing.smc") + "\" does not exist."},
        {dir.file("folder.smc"), "\"" + dir.file("folder.smc") + "\" is a folder, not a ROM file."},
        {dir.file("empty.smc"), "The file is empty."},
        {dir.file("unexpanded.smc"),
         "The ROM has the game's original size of 3 MiB (3146240 bytes), but Quillfern cannot tell where it keeps "
         "the monster graphics: the code that reads monster graphics and molds was not found once."},
        {dir.file("cut.smc"), "The file is only 2974976 bytes long, shorter than the areas Quillfern reads (3576320 "
                              "bytes)."},
    };
    for (const auto& c : cases) {
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"info", c.path},
              std::vector<std::string>{"import", c.path, "character", "3", picture}}) {
            const CliResult result = run(arguments);
            EXPECT_EQ(result.exitCode, 1) << c.path;
            EXPECT_EQ(result.err, "Error loading ROM\n" + c.reason + "\n");
        }
    }
    // The cut file must keep its bytes even after an import was attempted on it.
    EXPECT_TRUE(readFileBytes(dir.file("cut.smc")) == cut);
    // A failed import must not create the missing ROM.
    EXPECT_FALSE(fs::exists(dir.file("missing.smc")));
}

TEST_F(CliTest, AReadOnlyRomCanBeReadAndExportedFrom)
{
    // 0444 makes the ROM read-only. Info and export only read it, so both must still succeed.
    std::filesystem::permissions(romPath, std::filesystem::perms(0444));
    EXPECT_EQ(run({"info", romPath}).exitCode, 0);
    const CliResult exported = run({"export", romPath, "portrait", "2", dir.file("face.png")});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_TRUE(std::filesystem::exists(dir.file("face.png")));
}

TEST_F(CliTest, AnImportIntoAFolderThatCannotTakeTheWorkCopyLeavesTheRomUntouched)
{
#ifdef _WIN32
    GTEST_SKIP() << "a folder's read-only attribute does not keep new files out on Windows";
#endif
    // Where permissions do not apply, as for root, a read-only folder would not block the work
    // copy and the test would prove nothing.
    if (!filePermissionsApply())
        GTEST_SKIP() << "root writes into any folder";
    const std::string folder = dir.file("locked");
    std::filesystem::create_directory(folder);
    const std::string lockedRom = folder + "/game.smc";
    std::filesystem::copy_file(romPath, lockedRom);
    const std::vector<uint8_t> before = readFileBytes(lockedRom);
    const std::string picture = writePicture("small.png", 40, 40, 4);
    const struct {
        const char* kind;
        const char* message;
    } cases[] = {
        {"monster", "Error saving monster data"},
        {"portrait", "Error saving portrait data"},
        {"character", "Error saving character sprites data"},
    };
    // 0500 leaves the folder readable and searchable but not writable, so no new file can be made
    // beside the ROM.
    std::filesystem::permissions(folder, std::filesystem::perms(0500));
    for (const auto& c : cases) {
        // --pad lets the 40x40 picture pass the size check for all three kinds, so each import
        // reaches the save step.
        const CliResult result = run({"import", lockedRom, c.kind, "3", picture, "--pad"});
        EXPECT_EQ(result.exitCode, 1) << c.kind;
        // The error names the save kind, then after a blank line the ROM path, the system reason
        // and "Nothing was written".
        EXPECT_EQ(result.err, std::string(c.message) + "\n\n" + lockedRom + ": Permission denied. Nothing was written.\n");
        EXPECT_TRUE(readFileBytes(lockedRom) == before) << c.kind;
        // Only game.smc may remain: a failed save must leave no work copy behind.
        EXPECT_EQ(folderContent(folder), std::vector<std::string>{"game.smc"});
    }
    // Restores write access so the temporary folder can be removed. Only EXPECTs come before it,
    // so it is always reached.
    std::filesystem::permissions(folder, std::filesystem::perms(0700));
}

TEST_F(CliTest, KeptColourOrderReachesTheRom)
{
    // Pillow's 8-bit file with 40 entries in a deliberate order: magenta first, the
    // top-left pixel index 9, index 0 only in the lower right corner.
    const std::string ordered = std::string(QUILLFERN_TEST_DATA_DIR) + "/generated/png/pil_order_p8.png";
    // image-info with the kept order and at most 16 colours gives the reference: the file's own
    // indices and palette.
    const CliResult read = run({"image-info", ordered, "--keep-color-order", "--max-colors", "16"});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    const std::vector<std::string> file = read.lines();
    // Four lines (result, order, size, palette) and then the picture's 14 rows.
    ASSERT_EQ(file.size(), size_t(4 + 14));
    EXPECT_EQ(file[0], "result Ok");
    EXPECT_EQ(file[1], "order Kept highest=15");
    EXPECT_EQ(file[2], "indexed 24 14 16");
    // Three six-digit words and two spaces make 20 characters.
    EXPECT_EQ(file[3].substr(0, 20), "FF00FF 000000 FFFFFF");
    EXPECT_EQ(file[4].substr(0, 2), "09");

    const struct {
        const char* kind;
        const char* index;
        int rows; // the character sheet's first row shows each of its tiles first
    } kinds[] = {{"monster", "5", 14}, {"portrait", "2", 14}, {"character", "4", 1}};
    for (const auto& k : kinds) {
        // --pad is needed because a 24x14 picture is smaller than all three targets.
        CliResult result = run({"import", romPath, k.kind, k.index, ordered, "--keep-color-order", "--pad"});
        ASSERT_EQ(result.exitCode, 0) << k.kind << ": " << result.err;
        result = run({"dump", romPath, k.kind, k.index});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::vector<std::string> lines = result.lines();
        for (int y = 0; y < k.rows; ++y)
            EXPECT_EQ(lines[size_t(3 + y)].substr(0, 48), file[size_t(4 + y)]) << k.kind << " row " << y;
    }
}

// When the kept colour order cannot be honoured, the commands must fail with a reason rather than
// fall back to a chosen order.
TEST_F(CliTest, ARefusedColourOrderIsReportedNeverReplaced)
{
    const std::string data = std::string(QUILLFERN_TEST_DATA_DIR) + "/generated/";
    const std::string noTable = "The file has no colour table, so there is no colour order to keep.\n";
    const CliResult info = run({"image-info", data + "png/im_rgb24.png", "--keep-color-order"});
    // image-info exits with 1 even though its first line reports "result Ok": the colour order,
    // not the reading, failed.
    EXPECT_EQ(info.exitCode, 1);
    EXPECT_EQ(info.out, "result Ok\norder NotPaletted highest=-1\n");
    EXPECT_EQ(info.err, noTable);

    const std::vector<uint8_t> before = readFileBytes(romPath);
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"import", romPath, "monster", "3", data + "bmp/im_rgb24.bmp", "--keep-color-order"}, noTable},
        {{"import", romPath, "portrait", "3", data + "pcx/pil_index20.pcx", "--keep-color-order"},
         "The file uses colour index 20; this picture can hold only 16 colours.\n"},
        {{"import", romPath, "character", "3", dir.file("missing.png"), "--keep-color-order"},
         "Error opening file " + dir.file("missing.png") + ": No such file or directory\n"},
    };
    // Each refused import must exit with 1, print exactly its message, and leave the ROM as it
    // was.
    for (const auto& c : cases) {
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(readFileBytes(romPath), before) << c.message;
    }
}

TEST_F(CliTest, AGifExportComesBackThroughImport)
{
    const std::string gif = dir.file("face.gif");
    ASSERT_EQ(run({"export", romPath, "portrait", "4", gif}).exitCode, 0);
    const CliResult result = run({"import", romPath, "portrait", "6", gif});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> original = run({"dump", romPath, "portrait", "4"}).lines();
    const std::vector<std::string> imported = run({"dump", romPath, "portrait", "6"}).lines();
    ASSERT_EQ(original.size(), imported.size());
    for (size_t line = 1; line < original.size(); ++line)
        EXPECT_EQ(imported[line], original[line]) << "line " << line;
}

// The palette line of a dump: the picture's colours as RRGGBB words.
std::vector<std::string> dumpedPalette(const CliResult& dumped)
{
    // at(2) throws if the dump printed fewer than three lines, which fails the test instead of
    // reading past the end.
    std::istringstream words(dumped.lines().at(2));
    std::vector<std::string> colours;
    for (std::string word; words >> word;)
        colours.push_back(word);
    return colours;
}

// Formats a colour as six upper-case hex digits, matching the dump's palette words; for example
// (255, 8, 0) gives "FF0800".
std::string hexWord(RgbColor colour)
{
    // Six digits plus the terminating null fit in 8 characters, because each component is at most
    // two hex digits.
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text;
}

TEST_F(CliTest, EveryPaletteKindCarriesAPicturesColoursOut)
{
    const std::vector<std::string> shown = dumpedPalette(run({"dump", romPath, "portrait", "3"}));
    // A portrait's palette line must hold 16 words.
    ASSERT_EQ(shown.size(), 16u);
    // Each palette file kind is written by export-palette and read back by ReadPaletteFile; the
    // colours must match the dump in value and in order.
    for (const char* name : {"p.pal", "p.gpl", "p.act", "p.hex", "p.bgr"}) {
        const CliResult result = run({"export-palette", romPath, "portrait", "3", dir.file(name)});
        ASSERT_EQ(result.exitCode, 0) << name << ": " << result.err;
        const PaletteLoad load = ReadPaletteFile(dir.file(name));
        ASSERT_TRUE(load.ok()) << name << ": " << load.reason;
        std::vector<std::string> read;
        for (RgbColor colour : load.colours)
            read.push_back(hexWord(colour));
        EXPECT_EQ(read, shown) << name;
    }
}

TEST_F(CliTest, AnImportedPaletteIsSavedOnTheGamesStepsForEveryPictureSharingIt)
{
    // Portraits 3 and 15 share palette 3; the file's colours lie off the game's steps.
    std::string hex;
    std::vector<std::string> expected;
    for (int i = 0; i < 16; ++i) {
        // For i = 0 this gives (255, 132, 3) and for i = 15 (120, 237, 228); the low three bits
        // vary, so most values lie off the game's steps.
        const RgbColor colour(uint8_t(255 - 9 * i), uint8_t(132 + 7 * i), uint8_t(3 + 15 * i));
        char line[8];
        std::snprintf(line, sizeof line, "%02x%02x%02x", colour.red, colour.green, colour.blue);
        hex += std::string(line) + "\n";
        // The expected value clears the low three bits: (255, 132, 3) is saved as (248, 128, 0),
        // shown as "F88000".
        expected.push_back(hexWord(RgbColor(uint8_t(colour.red & 0xF8), uint8_t(colour.green & 0xF8),
                                            uint8_t(colour.blue & 0xF8))));
    }
    ASSERT_TRUE(writeFileBytes(dir.file("art.hex"), std::vector<uint8_t>(hex.begin(), hex.end())));
    // The palette goes into portrait 15, and the dump of portrait 3 must show it, because the two
    // share palette 3.
    CliResult result = run({"import-palette", romPath, "portrait", "15", dir.file("art.hex")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(dumpedPalette(run({"dump", romPath, "portrait", "3"})), expected);

    // An 8-colour monster takes the file's first 8 colours.
    int eightColours = 0;
    while (sample.monsters.records[size_t(eightColours)].colourCount != 8)
        ++eightColours;
    const std::string entry = std::to_string(eightColours);
    result = run({"import-palette", romPath, "monster", entry, dir.file("art.hex")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(dumpedPalette(run({"dump", romPath, "monster", entry})),
              std::vector<std::string>(expected.begin(), expected.begin() + 8));
    ASSERT_EQ(run({"export-palette", romPath, "monster", entry, dir.file("m.bgr")}).exitCode, 0);
    // Eight colours at two bytes each give 16 bytes.
    EXPECT_EQ(readFileBytes(dir.file("m.bgr")).size(), 16u) << "8 game colour words";

    // A file of three colours changes the first three and leaves the rest.
    const std::vector<std::string> before = dumpedPalette(run({"dump", romPath, "character", "3"}));
    // A three-colour JASC file with CRLF line ends.
    const std::string jasc = "JASC-PAL\r\n0100\r\n3\r\n0 0 0\r\n255 255 255\r\n8 16 24\r\n";
    ASSERT_TRUE(writeFileBytes(dir.file("three.pal"), std::vector<uint8_t>(jasc.begin(), jasc.end())));
    result = run({"import-palette", romPath, "character", "12", dir.file("three.pal")}); // shares palette 3
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> after = before;
    after[0] = "000000";
    // 255 is saved as 248 (F8). 8, 16 and 24 already sit on the steps and stay "081018".
    after[1] = "F8F8F8";
    after[2] = "081018";
    EXPECT_EQ(dumpedPalette(run({"dump", romPath, "character", "3"})), after);
}

// Each bad palette must be refused with exit 1 and leave the ROM unchanged. The last three
// commands are usage errors (exit 2).
TEST_F(CliTest, ARefusedPaletteLeavesTheRomUntouched)
{
    const std::string damaged = "JASC-PAL\n0100\n16\n1 2 3\n";
    ASSERT_TRUE(writeFileBytes(dir.file("damaged.pal"), std::vector<uint8_t>(damaged.begin(), damaged.end())));
    ASSERT_TRUE(writeFileBytes(dir.file("empty.pal"), {}));
    ASSERT_TRUE(writeFileBytes(dir.file("good.hex"), {'f', 'f', '0', '0', '0', '0', '\n'}));
    const std::vector<uint8_t> before = readFileBytes(romPath);
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"import-palette", romPath, "monster", "3", romPath},
         "Error opening file " + romPath + ": it is 4194816 bytes long, larger than the 1 MiB a palette file may have"},
        {{"import-palette", romPath, "portrait", "3", dir.file("empty.pal")}, "The palette file is empty."},
        {{"import-palette", romPath, "portrait", "3", dir.file("damaged.pal")},
         "The JASC-PAL palette file is damaged: it names 16 colours but holds 1."},
        {{"import-palette", romPath, "portrait", "3", dir.file("missing.pal")}, "Error opening file"},
        {{"import-palette", romPath, "character", "18", dir.file("good.hex")},
         "This character is always drawn with colours of its own; its palette cannot be changed."},
    };
    for (const auto& c : cases) {
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.message;
        // Checks only that stderr starts with the expected text, so longer messages still pass.
        EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
        EXPECT_EQ(readFileBytes(romPath), before) << c.message;
    }
    // Export-palette with a .txt name, a backdrop (which has no palette) and portrait 19
    // (export-all counts 19 portraits, 0-18) are command-line errors.
    EXPECT_EQ(run({"export-palette", romPath, "portrait", "3", dir.file("p.txt")}).exitCode, 2);
    EXPECT_EQ(run({"export-palette", romPath, "backdrop", "3", dir.file("p.pal")}).exitCode, 2);
    EXPECT_EQ(run({"import-palette", romPath, "portrait", "19", dir.file("good.hex")}).exitCode, 2);
}

TEST_F(CliTest, ExportAllKeepsEveryFileInsideTheFolder)
{
    // Names that try to leave the folder or to make a sub-folder.
    sample.monsters.monsterNames[0] = "../x";
    sample.monsters.monsterNames[1] = "..";
    sample.monsters.monsterNames[2] = "a/b";
    // Writes the ROM again so the changed names are in the file the command reads.
    ASSERT_TRUE(sample.writeTo(romPath, true));
    const std::string out = dir.file("export");
    const CliResult result = run({"export-all", romPath, out});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Lists one count per kind.
    EXPECT_EQ(result.out, "monsters: 384\nespers: 27\nportraits: 19\ncharacters: 22\nsprites: 143\nvehicles: 1\n");
    namespace fs = std::filesystem;
    // "../x" loses its dots and slash, ".." leaves no name at all, and "a/b" becomes "ab", so each
    // file stays in monsters/.
    EXPECT_TRUE(fs::exists(fs::path(out) / "monsters" / "000 x.png"));
    EXPECT_TRUE(fs::exists(fs::path(out) / "monsters" / "001.png"));
    EXPECT_TRUE(fs::exists(fs::path(out) / "monsters" / "002 ab.png"));
    EXPECT_TRUE(fs::exists(fs::path(out) / "portraits" / "014 Vicks & Wedge.png"));
    EXPECT_TRUE(fs::exists(fs::path(out) / "characters" / "018 Esper Terra.png"));
    size_t files = 0;
    // Counts PNG files in the whole temporary folder, not just the export folder, so a file
    // written outside it would raise the count above 596.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            ++files;
    }
    // 384 + 27 + 19 + 22 + 143 + 1 = 596, the counts the command reported.
    EXPECT_EQ(files, size_t(384 + 27 + 19 + 22 + 143 + 1)) << "nothing was written outside the folder";
}

TEST_F(CliTest, HeaderChoiceAndUsageErrors)
{
    std::vector<uint8_t> unknown = readFileBytes(romPath);
    // Changing one byte makes the header test fail to recognise the file. Info refuses it, while
    // --header yes still lets dump read it.
    unknown[0x220] = 0;
    ASSERT_TRUE(writeFileBytes(dir.file("odd.smc"), unknown));
    CliResult result = run({"info", dir.file("odd.smc")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "This file does not appear to be a valid Final Fantasy III ROM\n");
    result = run({"dump", dir.file("odd.smc"), "portrait", "0", "--header", "yes"});
    EXPECT_EQ(result.exitCode, 0) << result.err;

    // Out of range: the sample has 384 monsters (0-383) and 165 field sprite sets (0-164), and
    // vehicles take only index 0.
    EXPECT_EQ(run({"dump", romPath, "monster", "384"}).exitCode, 2);
    EXPECT_EQ(run({"dump", romPath, "sprite", "165"}).exitCode, 2);
    EXPECT_EQ(run({"dump", romPath, "vehicles", "1"}).exitCode, 2);
    // A backdrop export is a usage error, as is an unknown --header value.
    EXPECT_EQ(run({"export", romPath, "backdrop", "1", dir.file("b.png")}).exitCode, 2);
    EXPECT_EQ(run({"info", romPath, "--header", "maybe"}).exitCode, 2);
    // Convert refuses a .tga output name as a usage error.
    EXPECT_EQ(run({"convert", romPath, dir.file("out.tga")}).exitCode, 2);
    // No arguments at all is a usage error, while --help succeeds.
    EXPECT_EQ(run({}).exitCode, 2);
    EXPECT_EQ(run({"--help"}).exitCode, 0);
}

} // namespace

namespace {

// A picture that would blank part of a fixed-size target is refused, unless --pad;
// --frame puts a 16x24 picture into one frame and leaves the other 39 as they were.
TEST_F(CliTest, APictureSmallerThanItsTargetIsRefusedUnlessPadded)
{
    // Every refusal below is checked against these bytes.
    const std::vector<uint8_t> before = readFileBytes(romPath);
    const std::string frame = writePicture("frame.png", 16, 24, 4);
    const std::string face = writePicture("face.png", 30, 30, 4);
    const std::string portraitSized = writePicture("forty.png", 40, 40, 4);
    // Each refusal gives an exit code and the exact stderr text, or an empty text, which means
    // stderr is not checked.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string err;
    } refusals[] = {
        {{"import", romPath, "character", "1", frame}, 1,
         "The picture is 16x24, smaller than the sheet (128x120): the rest would become blank. Nothing was written; "
         "--pad imports it anyway.\n"},
        {{"import", romPath, "character", "1", portraitSized}, 1,
         "The picture is 40x40, smaller than the sheet (128x120): the rest would become blank. Nothing was written; "
         "--pad imports it anyway.\n"},
        {{"import", romPath, "portrait", "2", face}, 1,
         "The picture is 30x30, smaller than the portrait (40x40): the rest would become blank. Nothing was written; "
         "--pad imports it anyway.\n"},
        {{"import", romPath, "character", "1", face, "--frame", "3"}, 1, "Image is 30x30, larger than 16x24\n"},
        {{"import", romPath, "character", "1", frame, "--frame", "40"}, 2, ""},
        {{"import", romPath, "portrait", "1", frame, "--frame", "3"}, 2, "--frame: only a character or a sprite set has frames\n"},
    };
    // Every refusal, whether exit 1 or 2, must leave the ROM unchanged.
    for (const auto& c : refusals) {
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.err;
        if (!c.err.empty()) {
            EXPECT_EQ(result.err, c.err);
        }
        EXPECT_TRUE(readFileBytes(romPath) == before) << c.err;
    }

    const std::vector<std::string> sheetBefore = run({"dump", romPath, "character", "1"}).lines();
    // Frame 9 is the only one the import aims at, so any change outside its tiles would be an
    // error.
    CliResult result = run({"import", romPath, "character", "1", frame, "--frame", "9"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> sheetAfter = run({"dump", romPath, "character", "1"}).lines();
    // A frame import must not change the character's palette line.
    EXPECT_EQ(sheetAfter[2], sheetBefore[2]) << "a frame import keeps the character's palette";
    // Frame 9 is at (16, 24): rows 24-47, bytes 32-63 of a row's text (two digits a pixel).
    int changedOutside = 0;
    int changedInside = 0;
    for (int y = 0; y < 128; ++y) {
        const std::string& was = sheetBefore[size_t(3 + y)];
        const std::string& now = sheetAfter[size_t(3 + y)];
        for (int x = 0; x < 128; ++x) {
            // Compares one pixel, its two characters at 2 * x, between the two dumps.
            const bool differs = was.compare(size_t(2 * x), 2, now, size_t(2 * x), 2) != 0;
            // The builder's layout repeats after 150 entries: frame 34, at (32, 96),
            // shows frame 9's tiles, as frames share tiles in the game.
            const bool inFrame = (x >= 16 && x < 32 && y >= 24 && y < 48) || (x >= 32 && x < 48 && y >= 96 && y < 120);
            (inFrame ? changedInside : changedOutside) += differs ? 1 : 0;
        }
    }
    EXPECT_GT(changedInside, 0);
    EXPECT_EQ(changedOutside, 0);

    // --pad takes the 30x30 face into a 40x40 portrait.
    result = run({"import", romPath, "portrait", "2", face, "--pad"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> padded = run({"dump", romPath, "portrait", "2"}).lines();
    EXPECT_EQ(padded[3 + 35], std::string(80, '0')) << "below the picture is colour 0";
}

// The character drawn with fixed colours has no palette of its own: an import maps
// its picture onto those colours and leaves every palette entry of the ROM alone.
TEST_F(CliTest, TheFixedColourCharacterNeverChangesAPalette)
{
    // 512 skips the header. The check below covers 32 * 32 = 1024 bytes from this file offset.
    constexpr uint32_t paletteArea = 0x268000 + 512;
    const std::vector<uint8_t> before = readFileBytes(romPath);
    // Characters 0 and 9 are dumped first, so their pictures can be compared after the import.
    const std::vector<std::string> otherCharacters[] = {run({"dump", romPath, "character", "0"}).lines(),
                                                        run({"dump", romPath, "character", "9"}).lines()};
    // A 12-colour sheet, to be mapped onto character 18's fixed colours.
    const std::string sheet = writePicture("sheet.png", 128, 128, 12);
    // Banded across the whole sheet, its frames 25-39 differ from frames 0-14 that show
    // the same tiles: --force takes it.
    const CliResult result = run({"import", romPath, "character", "18", sheet, "--force"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<uint8_t> after = readFileBytes(romPath);
    // The sizes must match before the byte range is compared.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin() + paletteArea, before.begin() + paletteArea + 32 * 32,
                           after.begin() + paletteArea))
        << "no palette entry changed";
    EXPECT_EQ(run({"dump", romPath, "character", "0"}).lines(), otherCharacters[0]);
    EXPECT_EQ(run({"dump", romPath, "character", "9"}).lines(), otherCharacters[1]);
    const std::vector<std::string> imported = run({"dump", romPath, "character", "18"}).lines();
    // The first pixel row must not be all index 0 (256 zeros), which shows the picture was
    // written.
    EXPECT_NE(imported[3], std::string(256, '0')) << "the picture arrived";
}

// --header that contradicts the header test: said on stderr, info tells how the file
// is read, and a command that writes is refused unless --force.
TEST_F(CliTest, AHeaderChoiceAgainstTheHeaderTestIsSaid)
{
    // The warning that --header no gives for a file the header test finds headered.
    const std::string warning = "Warning: the header test finds " + romPath +
                                " headered, but --header reads it as unheadered: every ROM offset is 512 bytes off.\n";
    // Info still runs (exit 0) and reads the file the way the option says, with the warning on
    // stderr.
    CliResult result = run({"info", romPath, "--header", "no"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.lines().at(0), "header: unheadered");
    EXPECT_EQ(result.err, warning);

    const std::vector<uint8_t> before = readFileBytes(romPath);
    const std::string face = writePicture("face.png", 40, 40, 4);
    // A write against the header test is refused with exit 1 and leaves the ROM unchanged.
    result = run({"import", romPath, "portrait", "2", face, "--header", "no"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, warning + "Nothing was written; --force writes anyway.\n");
    EXPECT_TRUE(readFileBytes(romPath) == before);

    // --header yes agrees with the test, so the import writes and prints nothing on stderr.
    result = run({"import", romPath, "portrait", "2", face, "--header", "yes"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "") << "a choice that agrees says nothing";
    // --force writes anyway, but the warning is still printed.
    result = run({"import", romPath, "portrait", "2", face, "--header", "no", "--force"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, warning);
}

// Every file error names the file and the system's reason.
TEST_F(CliTest, FileErrorsNameTheFileAndTheReason)
{
    const std::string missing = dir.file("missing.png");
    const std::string noFolder = dir.file("no-folder/out.png");
    const std::string shortBin = dir.file("short.bin");
    // Five hundred bytes, fewer than the 800 a portrait's tiles take.
    ASSERT_TRUE(writeFileBytes(shortBin, std::vector<uint8_t>(500, 1)));
    const std::string face = writePicture("face.png", 40, 40, 4);
    // The system's reason for a missing file or folder, as each message is expected to end.
    const std::string enoent = ": No such file or directory\n";
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"convert", missing, dir.file("x.png")}, "Error opening file " + missing + enoent},
        {{"convert", face, noFolder}, "Error writing " + noFolder + enoent},
        {{"image-info", missing}, "Error opening file " + missing + enoent},
        {{"import-palette", romPath, "portrait", "1", dir.file("missing.pal")},
         "Error opening file " + dir.file("missing.pal") + enoent},
        {{"export", romPath, "monster", "1", noFolder}, "Error writing " + noFolder + enoent},
        {{"export", romPath, "portrait", "1", dir.file("no-folder/face.bin")},
         "Error writing " + dir.file("no-folder/face.bin") + enoent},
        {{"export-palette", romPath, "portrait", "1", dir.file("no-folder/p.pal")},
         "Error writing " + dir.file("no-folder/p.pal") + enoent},
        {{"import", romPath, "portrait", "1", shortBin},
         shortBin + " holds 500 bytes; a portrait's tiles take 800. Nothing was imported.\n"},
    };
    const std::vector<uint8_t> before = readFileBytes(romPath);
    // Each case must exit with 1 and print exactly its text on stderr.
    for (const auto& c : cases) {
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.err;
        EXPECT_EQ(result.err, c.err);
    }
    // Checked once after all cases: none of these commands may have changed the ROM.
    EXPECT_TRUE(readFileBytes(romPath) == before);

    // An unknown command is a usage error (exit 2), and the message begins by listing the
    // commands.
    const CliResult unknown = run({"bogus", romPath});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err.rfind("Unknown command 'bogus'. The commands are: info, dump, export,", 0), 0u)
        << unknown.err;
}

} // namespace

namespace {

TEST_F(CliTest, TheCharacterRawPairGoesOutAndComesBack)
{
    const std::string bin = dir.file("Locke.bin");
    // A .bin export writes the tiles raw, 5792 bytes (181 tiles of 32 bytes), and a 32-byte .pal
    // of the same base name beside it.
    CliResult result = run({"export", romPath, "character", "1", bin});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFileBytes(bin).size(), 5792u);
    EXPECT_EQ(readFileBytes(dir.file("Locke.pal")).size(), 32u);
    // Imports the .bin into character 5; the dumps must then agree from the palette line on.
    result = run({"import", romPath, "character", "5", bin});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> source = run({"dump", romPath, "character", "1"}).lines();
    const std::vector<std::string> copy = run({"dump", romPath, "character", "5"}).lines();
    ASSERT_EQ(source.size(), copy.size());
    for (size_t line = 2; line < source.size(); ++line)
        EXPECT_EQ(copy[line], source[line]) << "line " << line;

    const std::vector<uint8_t> before = readFileBytes(romPath);
    // A .bin of 100 bytes is too short for a character's 5792 and must be refused before anything
    // is written.
    ASSERT_TRUE(writeFileBytes(bin, std::vector<uint8_t>(100, 0)));
    result = run({"import", romPath, "character", "5", bin});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, bin + " holds 100 bytes; a character's tiles take 5792. Nothing was imported.\n");
    EXPECT_TRUE(readFileBytes(romPath) == before);
}

// The field's other sets and the vehicles: a sheet out of one set goes into another
// of its class and only there; the vehicles are one picture, with or without index 0.
TEST_F(CliTest, SpriteSetsAndTheVehiclesGoOutAndComeBack)
{
    const std::string sheet = dir.file("bandit.png");
    CliResult result = run({"export", romPath, "sprite", "49", sheet});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Taken after the export and before the import, so only the import's changes show up below.
    const std::vector<uint8_t> before = readFileBytes(romPath);
    result = run({"import", romPath, "sprite", "50", sheet});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> source = run({"dump", romPath, "sprite", "49"}).lines();
    const std::vector<std::string> copy = run({"dump", romPath, "sprite", "50"}).lines();
    ASSERT_EQ(source.size(), copy.size());
    for (size_t line = 2; line < source.size(); ++line)
        ASSERT_EQ(copy[line], source[line]) << "line " << line;
    // Of the graphics, only set 50's own bytes changed.
    const std::vector<uint8_t> after = readFileBytes(romPath);
    // File offset of set 50's graphics: 512 for the header, plus the base 0x150000, plus the set's
    // own offset. The set covers tileCount * 32 bytes.
    const size_t first = 512 + 0x150000 + size_t(sample.characters.graphicsOffset[50]);
    const size_t end = first + size_t(sample.characters.tileCount[50]) * 32;
    // Every byte of this span that lies outside set 50's own range must be unchanged.
    for (size_t i = 512 + 0x150000; i < 512 + 0x185000; ++i)
        if (i < first || i >= end) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    // "sprite 3" is character 3 (the meta line names the kind as given).
    std::vector<std::string> asSprite = run({"dump", romPath, "sprite", "3"}).lines();
    std::vector<std::string> asCharacter = run({"dump", romPath, "character", "3"}).lines();
    ASSERT_FALSE(asSprite.empty());
    ASSERT_FALSE(asCharacter.empty());
    // The meta line is dropped, because it names the kind as it was given; every other line must
    // be identical.
    asSprite.erase(asSprite.begin());
    asCharacter.erase(asCharacter.begin());
    EXPECT_TRUE(asSprite == asCharacter);

    const std::string vehicles = dir.file("vehicles.png");
    result = run({"export", romPath, "vehicles", vehicles});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    IndexedImage picture;
    // The exported vehicles sheet must read back as a 128x128 picture of at most 16 colours.
    ASSERT_EQ(LoadImageFile(picture, vehicles, 16, 128, 128), ImageFileResult::Ok);
    EXPECT_EQ(picture.width, 128);
    EXPECT_EQ(picture.height, 128);
    // Importing the sheet as vehicles index 0 is accepted.
    EXPECT_EQ(run({"import", romPath, "vehicles", "0", vehicles}).exitCode, 0);
    // Re-importing the vehicles' own export leaves the whole ROM as it was after the sprite
    // import.
    EXPECT_EQ(readFileBytes(romPath), after) << "the vehicles' own sheet changes nothing";
    // Vehicles take index 0 only, so index 1 is a usage error.
    EXPECT_EQ(run({"export", romPath, "vehicles", "1", vehicles}).exitCode, 2);
}

} // namespace

namespace {

TEST_F(CliTest, ExportAnimationWritesAGifAndListsTheNames)
{
    const std::string gif = dir.file("walk.gif");
    // Character 3's walk-right at scale 4 and fast speed.
    CliResult result = run({"export-animation", romPath, "3", "walk-right", gif, "--scale", "4", "--speed", "fast"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<uint8_t> bytes = readFileBytes(gif);
    ASSERT_GT(bytes.size(), 13u);
    // A GIF starts with the "GIF89a" signature; its width and height follow as little-endian
    // 16-bit numbers.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
    // 16 pixels times scale 4 give 64. The height check below is 24 times 4, which gives 96.
    EXPECT_EQ(bytes[6] | bytes[7] << 8, 64) << "16 pixels at scale 4";
    EXPECT_EQ(bytes[8] | bytes[9] << 8, 96);
    // The first frame read back as a picture: the character's frame 7, mirrored.
    const CliResult first = run({"image-info", gif, "--max-width", "64", "--max-height", "96"});
    ASSERT_EQ(first.exitCode, 0) << first.err;

    result = run({"export-animation", romPath, "3", "moonwalk", gif});
    // An unknown animation name is a usage error, and the message lists the names.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "NAME: unknown animation 'moonwalk'. The animations are: walk-down, walk-up, walk-left, "
                          "walk-right, kneeling, attack, hit, battle-stance, battle-walk, arms-raised, casting, dead, object-frames.\n");
    // Scale 9 is refused, as is character 165.
    EXPECT_EQ(run({"export-animation", romPath, "3", "walk-up", gif, "--scale", "9"}).exitCode, 2);
    EXPECT_EQ(run({"export-animation", romPath, "165", "walk-up", gif}).exitCode, 2);
}

} // namespace

namespace {

#ifndef _WIN32 // symbolic links need a privilege
// expand: the game as sold into a new file, which then reads as expanded with the same
// pictures; the ROM itself, an existing file and an expanded ROM are refused untouched.
TEST_F(CliTest, ExpandWritesTheExpandedRomToANewFileOnly)
{
    SampleRom sold;
    // The sample built as the unexpanded game.
    sold.makeUnexpanded();
    const std::string soldPath = dir.file("sold.smc");
    ASSERT_TRUE(sold.writeTo(soldPath, true));
    const std::vector<uint8_t> soldBytes = readFileBytes(soldPath);
    const std::string bigPath = dir.file("big.smc");
    const std::string linkPath = dir.file("link.smc");
    // A link to the source, so that "a new file" must also refuse a path that leads back to the
    // source.
    std::filesystem::create_symlink(soldPath, linkPath);

    const CliResult written = run({"expand", soldPath, bigPath});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.out.rfind("Expanded ROM written: " + bigPath, 0), 0u) << written.out;
    // The source file must keep every byte.
    EXPECT_EQ(readFileBytes(soldPath), soldBytes);
    const CliResult info = run({"info", bigPath});
    EXPECT_NE(info.out.find("layout: expanded"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("checksum: right"), std::string::npos) << info.out;
    // The whole dump output, meta line included, must be the same, so monster 3's picture survived
    // the expansion.
    const CliResult dumpSold = run({"dump", soldPath, "monster", "3"});
    const CliResult dumpBig = run({"dump", bigPath, "monster", "3"});
    ASSERT_EQ(dumpSold.exitCode, 0) << dumpSold.err;
    EXPECT_EQ(dumpBig.out, dumpSold.out);

    struct Refusal {
        std::vector<std::string> arguments;
        std::string said;
    };
    // Four refusals: the source as output, a link to it, an existing output, and a ROM already
    // expanded even with --force.
    const Refusal refusals[] = {
        {{"expand", soldPath, soldPath}, "must go to a new file"},
        {{"expand", soldPath, linkPath}, "must go to a new file"},
        {{"expand", soldPath, bigPath}, "already exists"},
        {{"expand", bigPath, dir.file("bigger.smc"), "--force"}, "already expanded"},
    };
    const std::vector<uint8_t> bigBytes = readFileBytes(bigPath);
    for (const Refusal& refusal : refusals) {
        const CliResult result = run(refusal.arguments);
        // Each refusal must exit with 1, and its stderr must contain the listed phrase.
        EXPECT_EQ(result.exitCode, 1) << refusal.arguments.back();
        EXPECT_NE(result.err.find(refusal.said), std::string::npos) << result.err;
    }
    // After the refusals both files keep their bytes, and no new file was created.
    EXPECT_EQ(readFileBytes(soldPath), soldBytes);
    EXPECT_EQ(readFileBytes(bigPath), bigBytes);
    EXPECT_FALSE(std::filesystem::exists(dir.file("bigger.smc")));
}
#endif

} // namespace
