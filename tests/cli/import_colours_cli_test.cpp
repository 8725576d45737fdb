// quillfern-cli's colour modes, run as a process: a true-colour picture imported with
// --colours reduce or current reaches the ROM with its background at colour 0 and,
// with current, not one palette byte changed; the options that do not go together
// are usage errors that write nothing; convert reduces a file without a ROM; a
// battle-safe reduction keeps a playable character off colours 12-15.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "image/load_image_file.h"
#include "support/file_bytes.h"
#include "support/sample_rom.h"
#include "support/shaded_sprite.h"
#include "support/temp_dir.h"

namespace {

// Splits command output at each newline; getline drops the final "\n", so output ending in a
// newline gives no empty last entry, and lines of a dump can be compared by index.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

class ImportColoursCli : public testing::Test {
protected:
    // Each test starts from a freshly written sample ROM in its own temporary folder, so no import
    // carries over from an earlier test.
    void SetUp() override { ASSERT_TRUE(SampleRom().writeTo(romPath, true)); }

    CliRun run(const std::vector<std::string>& arguments) { return runCli(arguments, dir.path().string()); }

    // Writes the shaded sprite, side by side pixels, as a true-colour PNG, with an alpha channel
    // when transparent is set; it has more than 16 colours, which is why a plain import refuses it
    // below.
    std::string truePicture(const std::string& name, int side, bool transparent)
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(writeTrueColourPng(path, shadedSprite(side, transparent), transparent));
        return path;
    }

    // Offsets are ROM addresses without the 512-byte file header, so the read starts 512 bytes
    // further in: the portrait palettes at 0x2D5860 are read from file byte 0x2D5A60; offset plus
    // size must lie inside the file.
    std::vector<uint8_t> romArea(uint32_t offset, size_t size)
    {
        const std::vector<uint8_t> rom = readFileBytes(romPath);
        return std::vector<uint8_t>(rom.begin() + 512 + offset, rom.begin() + 512 + offset + long(size));
    }

    TempDir dir;
    std::string romPath = dir.file("game.smc");
};

// One entry to import per kind, with the byte range that holds all palettes of that kind, compared
// byte for byte before and after each import.
struct KindCase {
    const char* kind;
    const char* index;
    int side;
    uint32_t palettes; // every palette of the kind in the ROM
    size_t paletteBytes;
};

TEST_F(ImportColoursCli, ReduceAndCurrentBringATrueColourPictureInAndCurrentKeepsEveryPaletteByte)
{
    // paletteBytes is palettes times bytes each: 19 portrait palettes of 32 bytes give 608, and
    // 768 monster palettes of 16 bytes give 12288; side is the square picture each kind takes, 40
    // for a portrait and 128 otherwise.
    const KindCase kinds[] = {{"portrait", "2", 40, 0x2D5860, 19 * 32},
                              {"character", "4", 128, 0x268000, 32 * 32},
                              {"monster", "10", 128, 0x127820, 768 * 16}};
    for (const KindCase& k : kinds) {
        const std::string picture = truePicture(std::string(k.kind) + ".png", k.side, true);
        // With no --colours mode the too-many-colours picture is refused with exit code 1, and the
        // message names both modes that would take it.
        const CliRun refused = run({"import", romPath, k.kind, k.index, picture});
        EXPECT_EQ(refused.exitCode, 1) << k.kind;
        EXPECT_EQ(refused.err, "Image has over 16 colors" + std::string("; --colours reduce (fewer colours, on the game's steps) or --colours current (onto the entry's colours) takes it.") + "\n");

        const std::vector<uint8_t> palettes = romArea(k.palettes, k.paletteBytes);
        const std::vector<std::string> before = linesOf(run({"dump", romPath, k.kind, k.index}).out);
        std::vector<std::string> arguments = {"import", romPath, k.kind, k.index, picture, "--colours", "current",
                                              "--dither"};
        if (std::string(k.kind) == "character")
            arguments.push_back("--force"); // the picture's frames 25-39 differ from frames 0-14 on shared tiles
        const CliRun mapped = run(arguments);
        ASSERT_EQ(mapped.exitCode, 0) << k.kind << ": " << mapped.err;
        EXPECT_EQ(mapped.out.rfind("colours ", 0), 0u) << mapped.out;
        EXPECT_NE(mapped.out.find(", mean error "), std::string::npos) << mapped.out;
        EXPECT_NE(mapped.out.find(" of 255\n"), std::string::npos) << mapped.out;
        EXPECT_EQ(romArea(k.palettes, k.paletteBytes), palettes) << k.kind << ": a palette byte changed";
        const std::vector<std::string> after = linesOf(run({"dump", romPath, k.kind, k.index}).out);
        EXPECT_NE(after, before) << k.kind << ": the picture arrived";
        // In current mode the picture is mapped onto the entry's existing colours, so the colours
        // line must match while the pixel rows differ.
        EXPECT_EQ(after[2], before[2]) << k.kind << ": the colours stay";

        // The arguments read import, ROM, kind, index, picture, --colours, mode, --dither, so
        // element 6 is the mode and element 7 is --dither; after the erase, a --force added for
        // the character moves up to element 7.
        arguments[6] = "reduce";
        arguments.erase(arguments.begin() + 7); // no --dither
        const CliRun reduced = run(arguments);
        ASSERT_EQ(reduced.exitCode, 0) << k.kind << ": " << reduced.err;
        // Reduce picks new colours and writes them, so the palette range must now differ from the
        // snapshot.
        EXPECT_NE(romArea(k.palettes, k.paletteBytes), palettes) << k.kind << ": the reduced colours are written";
    }

    // The portrait shows the picture pixel for pixel: clear pixels at colour 0, the
    // figure never.
    const RgbaImage sprite = shadedSprite(40, true);
    const std::vector<std::string> portrait = linesOf(run({"dump", romPath, "portrait", "2"}).out);
    ASSERT_EQ(portrait.size(), size_t(3 + 40));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(portrait[size_t(3 + y)].substr(size_t(2 * x), 2) == "00", sprite.pixel(x, y).alpha < 128)
                << x << "," << y;
}

TEST_F(ImportColoursCli, OptionsThatDoNotGoTogetherAreUsageErrorsAndWriteNothing)
{
    const std::string picture = truePicture("face.png", 40, true);
    const std::vector<uint8_t> rom = readFileBytes(romPath);
    // Every combination must exit with the usage code 2 and name the offending option in stderr.
    const struct {
        std::vector<std::string> extra;
        const char* named; // what the error names
    } misuses[] = {
        {{"--colours", "reduce", "--keep-color-order"}, "--keep-color-order"},
        {{"--colours", "current", "--keep-color-order"}, "--colours file"},
        {{"--colours", "best"}, "--colours"},
        {{"--dither"}, "--dither"},
    };
    for (const auto& misuse : misuses) {
        std::vector<std::string> arguments{"import", romPath, "portrait", "0", picture};
        arguments.insert(arguments.end(), misuse.extra.begin(), misuse.extra.end());
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << misuse.named;
        EXPECT_NE(result.err.find(misuse.named), std::string::npos) << result.err;
    }
    // None of the refused runs may touch the ROM.
    EXPECT_TRUE(readFileBytes(romPath) == rom);
}

TEST_F(ImportColoursCli, RefusedFilesKeepTheirReasonsWhenReducing)
{
    const std::vector<uint8_t> rom = readFileBytes(romPath);
    // A 41x41 picture is one pixel over the 40x40 portrait limit; the size refusal comes through
    // unchanged even with --colours reduce.
    const CliRun large = run({"import", romPath, "portrait", "0", truePicture("big.png", 41, true), "--colours", "reduce"});
    EXPECT_EQ(large.exitCode, 1);
    EXPECT_EQ(large.err, "Image is 41x41, larger than 40x40\n");
    const std::string missing = dir.file("missing.png");
    const CliRun unreadable = run({"import", romPath, "monster", "0", missing, "--colours", "current"});
    EXPECT_EQ(unreadable.exitCode, 1);
    // A missing file in current mode reports the path with the system's reason and exits with 1,
    // not with the usage code.
    EXPECT_EQ(unreadable.err, "Error opening file " + missing + ": No such file or directory\n");
    EXPECT_TRUE(readFileBytes(romPath) == rom);
}

TEST_F(ImportColoursCli, ConvertReducesAFileWithoutARom)
{
    const std::string picture = truePicture("sprite.png", 64, false);
    const std::string out = dir.file("reduced.png");
    // Without a mode, convert also refuses a picture with too many colours, exit code 1.
    EXPECT_EQ(run({"convert", picture, out}).exitCode, 1) << "as in the file, too many colours";

    const CliRun reduced = run({"convert", picture, out, "--colours", "reduce", "--max-colours", "8"});
    ASSERT_EQ(reduced.exitCode, 0) << reduced.err;
    EXPECT_EQ(reduced.out.rfind("colours 8, mean error ", 0), 0u) << reduced.out;
    IndexedImage written;
    ASSERT_EQ(LoadImageFile(written, out, 16, 64, 64), ImageFileResult::Ok);
    // Each colour as the game shows it and export writes it: step s as s x 8.
    for (int i = 0; i < written.colorCount; ++i) {
        const RgbColor colour = written.palette[size_t(i)];
        EXPECT_TRUE(colour.red % 8 == 0 && colour.green % 8 == 0 && colour.blue % 8 == 0)
            << "colour " << i << ": " << int(colour.red) << "," << int(colour.green) << "," << int(colour.blue);
    }
    // Sorting and then unique counts the distinct colour numbers the pixels use: --max-colours 8
    // must give exactly eight.
    std::vector<uint8_t> used = written.pixels;
    std::sort(used.begin(), used.end());
    EXPECT_EQ(std::unique(used.begin(), used.end()) - used.begin(), 8);
    EXPECT_EQ(written.pixel(0, 0), 0) << "the top-left colour is the background";

    // More than 16 colours, current mode with no ROM entry to map onto, and --max-colours without
    // reduce are each usage errors, exit code 2.
    EXPECT_EQ(run({"convert", picture, out, "--colours", "reduce", "--max-colours", "17"}).exitCode, 2);
    EXPECT_EQ(run({"convert", picture, out, "--colours", "current"}).exitCode, 2);
    const CliRun withoutReduce = run({"convert", picture, out, "--max-colours", "8"});
    EXPECT_EQ(withoutReduce.exitCode, 2);
    EXPECT_NE(withoutReduce.err.find("--colours reduce"), std::string::npos) << withoutReduce.err;
}

TEST_F(ImportColoursCli, AnImportNamesTheEntriesThatShareThePictureOrThePalette)
{
    const std::string picture = truePicture("sprite.png", 64, true);
    // Monster 0 shares its stored picture with Big Bird, so the import names Big Bird; monster 6
    // shares nothing and gets no such line.
    const CliRun shared = run({"import", romPath, "monster", "0", picture, "--colours", "reduce"});
    ASSERT_EQ(shared.exitCode, 0) << shared.err;
    EXPECT_NE(shared.out.find("Also shown by Big Bird: same picture. New Image gives Mon0 a picture of its own.\n"),
              std::string::npos)
        << shared.out;
    const CliRun alone = run({"import", romPath, "monster", "6", picture, "--colours", "reduce"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_EQ(alone.out.find("Also shown by"), std::string::npos) << alone.out;
}

// Battle draws colours 0-11 of a playable character: --battle-safe reduces to those,
// and the character's colours 12-15 stay. Any other target, or another mode, is a
// usage error that writes nothing.
TEST_F(ImportColoursCli, BattleSafeKeepsAPlayableCharacterOffColoursTwelveToFifteen)
{
    const std::string picture = truePicture("sheet.png", 128, true);
    const std::vector<uint8_t> rom = readFileBytes(romPath);
    // Only a playable character with --colours reduce takes --battle-safe; current mode, no mode,
    // character 18, a sprite, a portrait and a monster must each exit with 2 and name the option.
    const struct {
        std::vector<std::string> target;
        std::vector<std::string> colours;
    } misuses[] = {
        {{"character", "4"}, {"--colours", "current"}},
        {{"character", "4"}, {}},
        {{"character", "18"}, {"--colours", "reduce"}},
        {{"sprite", "22"}, {"--colours", "reduce"}},
        {{"portrait", "1"}, {"--colours", "reduce"}},
        {{"monster", "6"}, {"--colours", "reduce"}},
    };
    for (const auto& misuse : misuses) {
        std::vector<std::string> arguments{"import", romPath};
        arguments.insert(arguments.end(), misuse.target.begin(), misuse.target.end());
        arguments.push_back(picture);
        arguments.insert(arguments.end(), misuse.colours.begin(), misuse.colours.end());
        arguments.push_back("--battle-safe");
        const CliRun refused = run(arguments);
        EXPECT_EQ(refused.exitCode, 2) << testing::PrintToString(arguments);
        EXPECT_NE(refused.err.find("--battle-safe"), std::string::npos) << refused.err;
    }
    EXPECT_TRUE(readFileBytes(romPath) == rom);

    const std::vector<std::string> before = linesOf(run({"dump", romPath, "character", "4"}).out);
    const CliRun safe =
        run({"import", romPath, "character", "4", picture, "--colours", "reduce", "--battle-safe", "--force"});
    ASSERT_EQ(safe.exitCode, 0) << safe.err;
    // Battle draws colours 0-11, so the reduction reports 12 colours.
    EXPECT_EQ(safe.out.rfind("colours 12, mean error ", 0), 0u) << safe.out;
    const std::vector<std::string> after = linesOf(run({"dump", romPath, "character", "4"}).out);
    ASSERT_EQ(after.size(), size_t(3 + 128));
    // The colours line: 16 colours of 6 hex digits, a space between.
    EXPECT_NE(after[2], before[2]) << "colours 1-11 take the picture's";
    // Each colour takes 7 characters, six digits and a space, so colour 12 starts at character 84
    // and everything from there must be unchanged.
    EXPECT_EQ(after[2].substr(12 * 7), before[2].substr(12 * 7)) << "colours 12-15 stay";
    // Every pixel of the 128 rows must use colour 0-11, read as two hex digits.
    for (size_t row = 3; row < after.size(); ++row)
        for (size_t x = 0; x < 128; ++x)
            ASSERT_LT(std::stoi(after[row].substr(2 * x, 2), nullptr, 16), 12) << x << "," << row - 3;
}

} // namespace
