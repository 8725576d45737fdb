/*
 * Tests the palette file reader and writer and the conversion to the game's colours, whose words
 * hold three 5-bit steps (red lowest, then green, then blue) that map to 8-bit values as step
 * times 8. Encoded palettes are read back with ReadPaletteFile, which recognises the kind from the
 * bytes alone and returns colours already rounded to the game's steps, so expectations are built
 * with nearestGameColour. WritePaletteFile picks the kind from the file extension. The helpers
 * here build RIFF and Adobe colour table bytes by hand, and each refusal is checked by its result
 * and a fragment of its reason text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "image/game_colour.h"
#include "image/palette_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

// The characters' bytes, without a terminator, so expected file contents can be written as string
// literals.
std::vector<uint8_t> bytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Reads from memory through the span overload; the path overload is used only for the missing file
// at the end of RefusesWithTheReason.
PaletteLoad readBytes(const std::vector<uint8_t>& file)
{
    return ReadPaletteFile(std::span<const uint8_t>(file));
}

TEST(GameColour, EveryCommonEightBitFormOfAStepGivesThatStep)
{
    // Three ways an editor may widen a 5-bit step to 8 bits: a shift (31 gives 248), the shift
    // with the step's top three bits repeated below (31 gives 248 + 7 = 255), and scaling to
    // 0..255 (31 gives 255); every one must map back to its step.
    for (int step = 0; step < 32; ++step) {
        const int shifted = step * 8;
        const int repeated = step * 8 + step / 4;
        const int scaled = int(std::lround(step * 255.0 / 31.0));
        for (int value : {shifted, repeated, scaled})
            EXPECT_EQ(gameStepOf(uint8_t(value)), step) << "value " << value << " of step " << step;
    }
    // 7 is nearer to step 1's 8, yet it still gives step 0.
    EXPECT_EQ(gameStepOf(7), 0);
    EXPECT_EQ(gameStepOf(255), 31);
    // 255 becomes step 31 (248), 132 step 16 (128) and 7 step 0, the same steps gameStepOf gives.
    EXPECT_EQ(nearestGameColour(RgbColor(255, 132, 7)), RgbColor(248, 128, 0));
    // In 0xFC1F the low five bits are 31 (red 248), bits 5 to 9 are 0 (green) and bits 10 to 14
    // are 31 (blue 248); bit 15 is set.
    EXPECT_EQ(colourOfGameWord(0xFC1F), RgbColor(248, 0, 248)) << "bit 15 ignored";
    // Steps 31, 2 and 16: red in the low five bits, green shifted by 5, blue by 10, so 16 << 10 is
    // the 0x4000, and bit 15 stays clear.
    EXPECT_EQ(gameWordOf(RgbColor(255, 16, 132)), 0x4000 | 2 << 5 | 31);
}

// Colours off the game's steps, so that every kind shows the rounding.
const std::vector<RgbColor> offStepColours = {RgbColor(0, 0, 0),      RgbColor(255, 255, 255), RgbColor(7, 8, 9),
                                              RgbColor(132, 165, 99), RgbColor(250, 3, 128),   RgbColor(16, 31, 200),
                                              RgbColor(64, 64, 64),   RgbColor(1, 2, 3)};

// Maps each colour to its nearest game colour, which is what any read of a palette file gives
// back.
std::vector<RgbColor> onSteps(const std::vector<RgbColor>& colours)
{
    std::vector<RgbColor> stepped;
    for (RgbColor colour : colours)
        stepped.push_back(nearestGameColour(colour));
    return stepped;
}

TEST(PaletteFile, EveryWrittenKindReadsBackAsTheSameKindOnTheGamesSteps)
{
    for (PaletteFileKind kind : {PaletteFileKind::Jasc, PaletteFileKind::Gimp, PaletteFileKind::Act,
                                 PaletteFileKind::Hex, PaletteFileKind::GameWords}) {
        // The source colours are off the steps; each kind must still be recognised from its bytes
        // alone and come back rounded.
        const std::vector<uint8_t> file = EncodePaletteFile(kind, offStepColours, "test");
        ASSERT_FALSE(file.empty()) << int(kind);
        const PaletteLoad load = readBytes(file);
        ASSERT_TRUE(load.ok()) << int(kind) << ": " << load.reason;
        EXPECT_EQ(load.kind, kind);
        EXPECT_EQ(load.colours, onSteps(offStepColours)) << int(kind);
    }
}

TEST(PaletteFile, WritesEachKindByExtension)
{
    const std::vector<RgbColor> colours = {RgbColor(248, 0, 8), RgbColor(16, 128, 248)};
    // Sixteen colours because the game-words kind (.bgr) takes only 8 or 16; the last is white,
    // step 31 in all three, so the final word is 0x7FFF.
    std::vector<RgbColor> sixteen(16, RgbColor(8, 16, 24));
    sixteen[15] = RgbColor(248, 248, 248);
    TempDir dir;
    struct Case {
        const char* name;
        std::vector<RgbColor> colours;
        std::string expected;
    };
    // JASC-PAL ends its lines with CR LF; GIMP takes its Name from the file name without extension
    // (the upper-case .GPL still selects it) and writes LF lines with a tab and an Index note; hex
    // is six lower-case digits per line.
    const Case cases[] = {
        {"a.pal", colours, "JASC-PAL\r\n0100\r\n2\r\n248 0 8\r\n16 128 248\r\n"},
        {"Mine.GPL", colours, "GIMP Palette\nName: Mine\nColumns: 16\n#\n248 0 8\tIndex 0\n16 128 248\tIndex 1\n"},
        {"c.hex", colours, "f80008\n1080f8\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WritePaletteFile(c.colours, dir.file(c.name))) << c.name;
        EXPECT_EQ(readFileBytes(dir.file(c.name)), bytesOf(c.expected)) << c.name;
    }

    ASSERT_TRUE(WritePaletteFile(colours, dir.file("d.act")));
    const std::vector<uint8_t> act = readFileBytes(dir.file("d.act"));
    // 768 bytes of 256 RGB entries, unused ones zero, then a 2-byte big-endian count and a 2-byte
    // transparent index.
    ASSERT_EQ(act.size(), 772u);
    EXPECT_EQ(std::vector<uint8_t>(act.begin(), act.begin() + 7), (std::vector<uint8_t>{248, 0, 8, 16, 128, 248, 0}));
    EXPECT_EQ(std::vector<uint8_t>(act.end() - 4, act.end()), (std::vector<uint8_t>{0, 2, 0, 0}))
        << "count 2, transparent index 0";

    ASSERT_TRUE(WritePaletteFile(sixteen, dir.file("e.bgr")));
    const std::vector<uint8_t> words = readFileBytes(dir.file("e.bgr"));
    ASSERT_EQ(words.size(), 32u);
    // Words are little-endian: 8, 16, 24 are steps 1, 2, 3, giving 1 | 2 << 5 | 3 << 10 = 0x0C41,
    // low byte 0x41 first.
    EXPECT_EQ(words[0], 0x41); // 8, 16, 24: steps 1, 2, 3 = 0x0C41
    EXPECT_EQ(words[1], 0x0C);
    EXPECT_EQ(words[30], 0xFF);
    EXPECT_EQ(words[31], 0x7F);
}

TEST(PaletteFile, WritingRefusesWhatTheKindCannotHold)
{
    TempDir dir;
    const std::vector<RgbColor> five(5, RgbColor(8, 8, 8));
    EXPECT_FALSE(WritePaletteFile(five, dir.file("a.bgr"))) << "the game's pictures have 8 or 16 colours";
    EXPECT_FALSE(WritePaletteFile(five, dir.file("a.txt"))) << "no palette kind";
    EXPECT_FALSE(WritePaletteFile({}, dir.file("a.pal"))) << "no colours";
    EXPECT_FALSE(WritePaletteFile(std::vector<RgbColor>(257), dir.file("a.act"))) << "257 colours";
    EXPECT_FALSE(WritePaletteFile(five, dir.file("no/such/folder.pal"))) << "folder missing";
}

// A RIFF palette: the header, an optional chunk before the data chunk, and the data
// chunk with `count` as the number of colours it claims.
std::vector<uint8_t> riffPalette(const std::vector<RgbColor>& colours, size_t count, bool chunkBefore = false)
{
    // The data chunk starts with 0x00, 0x03 and the little-endian count, then four bytes per
    // colour; count is independent of colours so a test can claim more than it holds.
    std::vector<uint8_t> data = {0x00, 0x03, uint8_t(count), uint8_t(count >> 8)};
    for (RgbColor colour : colours)
        data.insert(data.end(), {colour.red, colour.green, colour.blue, 0});
    // The four bytes after RIFF, where RIFF puts a size, are left as dots; the reads in these
    // tests succeed regardless.
    std::vector<uint8_t> file = bytesOf("RIFF....PAL ");
    // A LIST chunk of 3 bytes padded to 4, so the reader has to skip a chunk by its length to
    // reach the data chunk.
    if (chunkBefore)
        file.insert(file.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
    // Only the low byte of the length is written; the palettes built here stay under 256 bytes of
    // data (8 colours give 4 + 32 = 36).
    file.insert(file.end(), {'d', 'a', 't', 'a', uint8_t(data.size()), 0, 0, 0});
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

std::vector<uint8_t> actFile(const std::vector<RgbColor>& colours, int count)
{
    // 256 entries, all black unless set.
    std::vector<uint8_t> file(768, 0);
    for (size_t i = 0; i < colours.size(); ++i) {
        file[3 * i] = colours[i].red;
        file[3 * i + 1] = colours[i].green;
        file[3 * i + 2] = colours[i].blue;
    }
    // A negative count leaves the 768-byte form, read as all 256 entries; otherwise the count is
    // big-endian and the transparent-index field is 0xFFFF.
    if (count >= 0)
        file.insert(file.end(), {uint8_t(count >> 8), uint8_t(count), 0xFF, 0xFF});
    return file;
}

TEST(PaletteFile, ReadsTheFilesOtherProgramsWrite)
{
    const RgbColor a(255, 0, 128), b(10, 20, 30), c(0, 255, 255);
    // Every read rounds to the game's steps, so (255, 0, 128) is expected as (248, 0, 128) and
    // (10, 20, 30) as (8, 16, 24).
    const std::vector<RgbColor> expected = onSteps({a, b, c});
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        PaletteFileKind kind;
        size_t colours; // how many of expected, or all 256 of an Adobe table
    };
    // The game-words case is 16 bytes, read as eight little-endian words: 0x801F, 0x8C41, 0x7FE0
    // and five zeros; bit 15 of the first two is set.
    const Case cases[] = {
        {"JASC-PAL, line ends CR LF, a fourth number", bytesOf("JASC-PAL\r\n0100\r\n3\r\n255 0 128\r\n10 20 30 255\r\n"
                                                                "0 255 255\r\n"),
         PaletteFileKind::Jasc, 3},
        {"GIMP with name, columns, comments and colour names",
         bytesOf("GIMP Palette\nName: Sprites\nColumns: 4\n# made by hand\n255   0 128\tPink\n 10  20  30 Dark "
                 "one\n\n  0 255 255\n"),
         PaletteFileKind::Gimp, 3},
        {"hex with a byte order mark, # and capitals, blank lines",
         bytesOf("\xEF\xBB\xBF#FF0080\r\n0a141e\n\n00FFFF\n\n"), PaletteFileKind::Hex, 3},
        {"RIFF with a chunk before the data", riffPalette({a, b, c}, 3, true), PaletteFileKind::Riff, 3},
        {"Adobe colour table of 772 bytes with its count", actFile({a, b, c}, 3), PaletteFileKind::Act, 3},
        {"Adobe colour table of 768 bytes: all 256 entries", actFile({a, b, c}, -1), PaletteFileKind::Act, 256},
        {"game words with bit 15 set", {0x1F, 0x80, 0x41, 0x8C, 0xE0, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         PaletteFileKind::GameWords, 8},
    };
    for (const Case& c : cases) {
        const PaletteLoad load = readBytes(c.file);
        ASSERT_TRUE(load.ok()) << c.what << ": " << load.reason;
        EXPECT_EQ(load.kind, c.kind) << c.what;
        ASSERT_EQ(load.colours.size(), c.colours) << c.what;
        // The game-words entries are not the expected colours, so they are checked separately
        // below.
        if (c.kind != PaletteFileKind::GameWords) {
            EXPECT_EQ(std::vector<RgbColor>(load.colours.begin(), load.colours.begin() + 3), expected) << c.what;
        }
    }
    // cases[6] is the game-words file: 0x801F gives red at step 31, 0x8C41 steps 1, 2, 3, and
    // 0x7FE0 green and blue at step 31.
    const PaletteLoad words = readBytes(cases[6].file);
    EXPECT_EQ(words.colours[0], RgbColor(248, 0, 0));
    EXPECT_EQ(words.colours[1], RgbColor(8, 16, 24));
    EXPECT_EQ(words.colours[2], RgbColor(0, 248, 248));
}

TEST(PaletteFile, RefusesWithTheReason)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        PaletteFileResult expected;
        const char* reasonPart;
    };
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // A PNG signature padded with zeros to 100 bytes.
    png.resize(100, 0);
    const Case cases[] = {
        {"a PNG file", png, PaletteFileResult::NotAPalette, "not a palette"},
        {"plain words", bytesOf("red green blue\n"), PaletteFileResult::NotAPalette, "not a palette"},
        {"33 bytes", std::vector<uint8_t>(33, 0), PaletteFileResult::NotAPalette, "not a palette"},
        {"nothing at all", {}, PaletteFileResult::Empty, "empty"},
        {"JASC-PAL of no colours", bytesOf("JASC-PAL\n0100\n0\n"), PaletteFileResult::Empty, "no colours"},
        {"GIMP of no colours", bytesOf("GIMP Palette\nName: x\n#\n"), PaletteFileResult::Empty, "no colours"},
        {"Adobe table counting 0", actFile({}, 0), PaletteFileResult::Empty, "no colours"},
        {"JASC-PAL naming more colours than it holds", bytesOf("JASC-PAL\n0100\n16\n1 2 3\n4 5 6\n"),
         PaletteFileResult::Damaged, "names 16 colours but holds 2"},
        {"JASC-PAL without its count", bytesOf("JASC-PAL\n0100\n"), PaletteFileResult::Damaged, "third line"},
        {"JASC-PAL with 300 in a colour", bytesOf("JASC-PAL\n0100\n2\n1 2 3\n4 300 6\n"), PaletteFileResult::Damaged,
         "line 5"},
        {"GIMP with a line of two numbers", bytesOf("GIMP Palette\n1 2 3\n4 5\n"), PaletteFileResult::Damaged,
         "line 3"},
        {"hex with a short line", bytesOf("ff0000\nff00\n"), PaletteFileResult::Damaged, "line 2"},
        {"RIFF without a data chunk", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'P', 'A', 'L', ' '}, PaletteFileResult::Damaged,
         "data chunk"},
        {"RIFF claiming more colours than its chunk holds", riffPalette({RgbColor(1, 2, 3)}, 2),
         PaletteFileResult::Damaged, "names 2 colours"},
        {"Adobe table counting 300", actFile({}, 300), PaletteFileResult::Damaged, "300"},
    };
    for (const Case& c : cases) {
        const PaletteLoad load = readBytes(c.file);
        EXPECT_EQ(load.result, c.expected) << c.what;
        EXPECT_NE(load.reason.find(c.reasonPart), std::string::npos) << c.what << ": " << load.reason;
        EXPECT_TRUE(load.colours.empty()) << c.what;
    }
    TempDir dir;
    // A name that does not exist in the new empty folder gives CannotOpen.
    EXPECT_EQ(ReadPaletteFile(dir.file("none.pal")).result, PaletteFileResult::CannotOpen);
}

TEST(PaletteFile, AFileCutShortIsRefusedRatherThanReadAsFewerColours)
{
    // The JASC-PAL count and the RIFF chunk lengths show what is missing; only a cut
    // inside the last JASC-PAL line (here "1 2 3") cannot be told from a whole file.
    const std::vector<uint8_t> jasc = EncodePaletteFile(PaletteFileKind::Jasc, offStepColours, "x");
    const std::vector<uint8_t> riff = riffPalette(offStepColours, offStepColours.size());
    // The last encoded colour is (1, 2, 3), so its line is the final 7 bytes; cuts from there on
    // are not checked.
    const size_t lastJascLine = jasc.size() - std::string("1 2 3\r\n").size();
    for (size_t size = 0; size < lastJascLine; ++size) {
        const std::vector<uint8_t> cut(jasc.begin(), jasc.begin() + long(size));
        EXPECT_FALSE(readBytes(cut).ok()) << "JASC-PAL cut to " << size << " of " << jasc.size() << " bytes";
    }
    // Every length from 0 to one byte short of the whole file, so a cut inside the final colour's
    // four bytes is checked too.
    for (size_t size = 0; size < riff.size(); ++size) {
        const std::vector<uint8_t> cut(riff.begin(), riff.begin() + long(size));
        EXPECT_FALSE(readBytes(cut).ok()) << "RIFF cut to " << size << " of " << riff.size() << " bytes";
    }
}

} // namespace
