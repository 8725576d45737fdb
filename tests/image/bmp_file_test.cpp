/*
 * Tests a BMP reader and writer: ReadBmp in its span and path forms, ReadBmpKeepingColourOrder and
 * WriteBmp. BmpLayout builds a file in memory field by field, and each read test hands those bytes
 * to a reader and checks the indices, palette and result. The tests cover how the palette is
 * numbered for each bit depth, padded rows, header variants and top-down files, refused and
 * cut-off files, and RLE8 and RLE4 decoding. The write tests save a 16-colour picture, check the
 * 4-bit file's layout byte by byte, and read it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/file_bytes.h"
#include "image/bmp_file.h"
#include "support/temp_dir.h"

namespace {

const RgbColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255), black(0, 0, 0);

// Writes the low `bytes` bytes of `value` at `at`, least significant first. For example 118 in 4
// bytes at 10 gives 118, 0, 0, 0. It never grows `out`, so the caller must have made room.
void putLe(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// An uncompressed BMP file built field by field; rows are given top row first, each
// already packed for the depth and padded to its stride.
struct BmpLayout {
    int32_t width = 1;
    int32_t height = 1;
    int bits = 24;
    // Written at offset 14. The colour table starts right after the header, so a 108- or 124-byte
    // header moves the table and the pixels later.
    uint32_t headerSize = 40;
    std::vector<RgbColor> table;
    // Written at offset 46. The table's real length comes from `table` alone, so the two can be
    // set to disagree.
    uint32_t coloursUsed = 0;
    // Zero bytes placed between the table and the pixels; the offset at 10 points past them.
    uint32_t gapBeforePixels = 0;
    bool topDown = false;
    uint32_t compression = 0;
    // Top row first, whatever `topDown` says; `bytes()` reverses them for a bottom-up file.
    std::vector<std::vector<uint8_t>> rows;

    std::vector<uint8_t> bytes() const
    {
        // A 14-byte file header, then the info header. With a 40-byte header, a 4-bit file's 16
        // entries take 64 bytes, so its pixels start at 54 + 64 = 118.
        const size_t tableOffset = 14 + headerSize;
        // Room for the 40-byte header fields even when the header claims to be shorter.
        const size_t pixelOffset = std::max<size_t>(tableOffset + 4 * table.size() + gapBeforePixels, 54);
        std::vector<uint8_t> out(pixelOffset, 0);
        out[0] = 'B';
        out[1] = 'M';
        putLe(out, 10, uint32_t(pixelOffset), 4);
        putLe(out, 14, headerSize, 4);
        putLe(out, 18, uint32_t(width), 4);
        // A top-down file stores its height negated, cast to its 32-bit two's-complement pattern.
        putLe(out, 22, uint32_t(topDown ? -height : height), 4);
        putLe(out, 26, 1, 2);
        putLe(out, 28, uint32_t(bits), 2);
        putLe(out, 30, compression, 4);
        putLe(out, 46, coloursUsed, 4);
        // Each table entry is stored blue, green, red, then a zero byte from the zero-filled
        // vector.
        for (size_t i = 0; i < table.size(); ++i) {
            out[tableOffset + 4 * i] = table[i].blue;
            out[tableOffset + 4 * i + 1] = table[i].green;
            out[tableOffset + 4 * i + 2] = table[i].red;
        }
        // Appends exactly `height` rows, so `rows` needs at least that many. In a bottom-up file
        // the last given row comes first.
        for (int r = 0; r < height; ++r) {
            const auto& row = rows[size_t(topDown ? r : height - 1 - r)];
            out.insert(out.end(), row.begin(), row.end());
        }
        return out;
    }
};

// Passes `maxSize` as both the width and the height limit.
ImageFileResult read(IndexedImage& image, const std::vector<uint8_t>& file, int maxColors = 16, int maxSize = 128)
{
    return ReadBmp(image, std::span<const uint8_t>(file), maxColors, maxSize, maxSize);
}

std::vector<uint8_t> indicesOf(const IndexedImage& image)
{
    return image.pixels;
}

TEST(BmpRead, TrueColourPaletteFollowsFirstAppearance)
{
    BmpLayout layout;
    layout.width = 2;
    layout.height = 2;
    // Each row holds two 3-byte pixels in blue, green, red order, padded from 6 to 8 bytes. The
    // top row is red, blue and the bottom row red, green, so first appearance numbers them red 0,
    // blue 1, green 2.
    layout.rows = {{0, 0, 255, 255, 0, 0, 0, 0}, {0, 0, 255, 0, 255, 0, 0, 0}}; // red blue / red green
    IndexedImage image;
    ASSERT_EQ(read(image, layout.bytes()), ImageFileResult::Ok);
    EXPECT_EQ(indicesOf(image), (std::vector<uint8_t>{0, 1, 0, 2}));
    EXPECT_EQ(image.colorCount, 3);
    EXPECT_EQ(image.palette[0], red);
    EXPECT_EQ(image.palette[1], blue);
    EXPECT_EQ(image.palette[2], green);
}

TEST(BmpRead, EightBitFileKeepsOnlyTheColoursItUses)
{
    BmpLayout layout;
    layout.bits = 8;
    layout.width = 2;
    layout.table.assign(256, white);
    layout.table[7] = green;
    layout.table[200] = blue;
    // Two 1-byte pixels padded to a 4-byte stride. Only the two used table entries survive,
    // numbered in order of appearance: entry 200 before entry 7.
    layout.rows = {{200, 7, 0, 0}};
    IndexedImage image;
    ASSERT_EQ(read(image, layout.bytes()), ImageFileResult::Ok);
    EXPECT_EQ(image.colorCount, 2);
    EXPECT_EQ(image.palette[0], blue);
    EXPECT_EQ(image.palette[1], green);
}

// Four 4-bit pixels, high nibble first: 0x93, 0x5F gives 9, 3, 5, 15 in 2 bytes padded to 4. All
// 16 entries differ in red (i x 16).
BmpLayout fourBitLayout()
{
    BmpLayout layout;
    layout.bits = 4;
    layout.width = 4;
    for (int i = 0; i < 16; ++i)
        layout.table.push_back(RgbColor(uint8_t(i * 16), 0, 0));
    layout.rows = {{0x93, 0x5F, 0, 0}};
    return layout;
}

TEST(BmpRead, FourBitFileKeepsItsOwnTableOrder)
{
    BmpLayout layout = fourBitLayout();
    layout.table[9] = layout.table[3];
    IndexedImage image;
    ASSERT_EQ(read(image, layout.bytes()), ImageFileResult::Ok);
    EXPECT_EQ(image.colorCount, 16);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(image.palette[i], layout.table[i]) << "entry " << i;
    // The pixel of value 9 takes the lowest entry holding its colour, 3.
    EXPECT_EQ(indicesOf(image), (std::vector<uint8_t>{3, 3, 5, 15}));
}

TEST(BmpRead, FourBitFileHonoursAShortColourTable)
{
    BmpLayout layout = fourBitLayout();
    layout.table.resize(12);
    layout.coloursUsed = 12;
    // With a 12-entry table the pixels start at 54 + 48 = 102. 0x1B, 0x20 gives 1, 11, 2, 0, all
    // inside the table.
    layout.rows = {{0x1B, 0x20, 0, 0}};
    IndexedImage image;
    ASSERT_EQ(read(image, layout.bytes()), ImageFileResult::Ok);
    EXPECT_EQ(image.colorCount, 12);
    EXPECT_EQ(indicesOf(image), (std::vector<uint8_t>{1, 11, 2, 0}));
}

TEST(BmpRead, KeptOrderKeepsRepeatedEntriesApartAndNamesIndicesPastTheTable)
{
    // The ordinary read gives value 9 the lowest entry of its colour, 3; the kept order
    // keeps 9. Past a 12-entry table the values still count, their entries black.
    BmpLayout layout = fourBitLayout();
    layout.table[9] = layout.table[3];
    IndexedImage image;
    FileOrderLoad load = ReadBmpKeepingColourOrder(image, layout.bytes(), 16, 128, 128);
    ASSERT_TRUE(load.kept()) << load.reason;
    EXPECT_EQ(indicesOf(image), (std::vector<uint8_t>{9, 3, 5, 15}));
    EXPECT_EQ(image.palette[9], layout.table[3]);
    EXPECT_EQ(image.colorCount, 16);

    layout.table.resize(12);
    layout.coloursUsed = 12;
    // Now value 15 lies past the 12 stored entries. It is still reported as the highest index, and
    // the palette grows to 16 with black beyond entry 11.
    load = ReadBmpKeepingColourOrder(image, layout.bytes(), 16, 128, 128);
    ASSERT_TRUE(load.kept()) << load.reason;
    EXPECT_EQ(load.highestIndex, 15);
    EXPECT_EQ(image.colorCount, 16);
    EXPECT_EQ(image.palette[11], layout.table[11]);
    EXPECT_EQ(image.palette[15], black);
    // Value 15 needs a 16th entry, one more than the limit of 15 allows.
    EXPECT_EQ(ReadBmpKeepingColourOrder(image, layout.bytes(), 15, 128, 128).order,
              ColourOrderResult::IndexBeyondLimit);
}

TEST(BmpRead, FourBitFileIsTooColourfulForEightColours)
{
    IndexedImage image;
    // A 4-bit file keeps all 16 table entries even though its four pixels use only four of them,
    // so a limit of 8 is exceeded.
    EXPECT_EQ(read(image, fourBitLayout().bytes(), 8), ImageFileResult::TooManyColors);
}

struct MonochromeCase {
    int32_t width;
    // Expected bytes per row: one bit per pixel, rounded up to whole bytes and then to a multiple
    // of 4.
    size_t stride;
};

class BmpMonochromeStride : public testing::TestWithParam<MonochromeCase> {};

TEST_P(BmpMonochromeStride, RowsArePaddedToWholeWords)
{
    BmpLayout layout;
    layout.bits = 1;
    layout.width = GetParam().width;
    layout.height = 2;
    layout.table = {black, white};
    std::vector<uint8_t> top(GetParam().stride, 0), bottom(GetParam().stride, 0);
    top[0] = 0x80;                                   // x = 0 white
    // Bits run from the most significant down. For width 12 the last pixel is bit 0x80 >> 3 = 0x10
    // of byte 1.
    bottom[size_t(layout.width - 1) / 8] = uint8_t(0x80 >> ((layout.width - 1) % 8)); // last x white
    layout.rows = {top, bottom};
    IndexedImage image;
    ASSERT_EQ(read(image, layout.bytes()), ImageFileResult::Ok);
    // The table lists black first, but a 1-bit read numbers colours by first appearance. The
    // top-left pixel is white, so white becomes 0.
    EXPECT_EQ(image.palette[0], white);
    EXPECT_EQ(image.pixel(0, 0), 0);
    EXPECT_EQ(image.pixel(1, 0), 1);
    EXPECT_EQ(image.pixel(layout.width - 1, 1), 0);
    EXPECT_EQ(image.pixel(layout.width - 2, 1), 1);
}

// Width 12 needs 2 bytes, padded to 4; 36 and 33 need 5, padded to 8; 32 fills 4 exactly.
INSTANTIATE_TEST_SUITE_P(Widths, BmpMonochromeStride,
                         testing::Values(MonochromeCase{12, 4}, MonochromeCase{36, 8}, MonochromeCase{32, 4},
                                         MonochromeCase{33, 8}));

TEST(BmpRead, SixteenBitChannelsAreWidenedByEight)
{
    BmpLayout layout;
    layout.bits = 16;
    layout.width = 2;
    // Little-endian 5-5-5 words 0x7FFF and 0x001F. Each 5-bit value is multiplied by 8, so 31
    // becomes 248.
    layout.rows = {{0xFF, 0x7F, 0x1F, 0x00}}; // all fifteen bits, then blue only
    IndexedImage image;
    ASSERT_EQ(read(image, layout.bytes()), ImageFileResult::Ok);
    EXPECT_EQ(image.palette[0], RgbColor(248, 248, 248));
    EXPECT_EQ(image.palette[1], RgbColor(0, 0, 248));
}

TEST(BmpRead, HeaderVariantsGapsAndTopDownRowsReadAlike)
{
    BmpLayout plain;
    plain.width = 1;
    plain.height = 2;
    plain.rows = {{0, 0, 255, 0}, {0, 255, 0, 0}}; // red over green
    const std::vector<BmpLayout> variants = [&] {
        std::vector<BmpLayout> list;
        // The table offset and pixel offset shift with each header size; the gap variant puts
        // pixels at 60 instead of 54; the top-down variant stores the rows in reverse under a
        // negative height.
        for (uint32_t headerSize : {40u, 108u, 124u}) {
            BmpLayout s = plain;
            s.headerSize = headerSize;
            list.push_back(s);
        }
        BmpLayout gap = plain;
        gap.gapBeforePixels = 6;
        list.push_back(gap);
        BmpLayout topDown = plain;
        topDown.topDown = true;
        list.push_back(topDown);
        return list;
    }();
    for (const BmpLayout& layout : variants) {
        IndexedImage image;
        ASSERT_EQ(read(image, layout.bytes()), ImageFileResult::Ok)
            << "header " << layout.headerSize << " gap " << layout.gapBeforePixels << " top-down " << layout.topDown;
        EXPECT_EQ(image.GetPixelColor(0, 0), red);
        EXPECT_EQ(image.GetPixelColor(0, 1), green);
    }
}

struct RefusalCase {
    const char* what;
    BmpLayout layout;
    ImageFileResult expected;
};

// Starts from a 1x1 24-bit file whose one row is 3 pixel bytes plus 1 pad byte. Takes a plain
// function pointer, so only capture-free lambdas fit.
BmpLayout withChange(void (*change)(BmpLayout&))
{
    BmpLayout layout;
    layout.width = 1;
    layout.rows = {{1, 2, 3, 0}};
    change(layout);
    return layout;
}

TEST(BmpRead, RefusesWhatItCannotTake)
{
    // 129 x 3 = 387 bytes padded to 388 for the over-wide case. Note that 2 bits per pixel yields
    // CannotOpen rather than NotAnImage. The 12-byte header still gets a 54-byte pixel offset from
    // `bytes()`.
    const RefusalCase cases[] = {
        {"129 wide", withChange([](BmpLayout& s) { s.width = 129; s.rows = {std::vector<uint8_t>(388)}; }),
         ImageFileResult::TooLarge},
        {"2 bits per pixel", withChange([](BmpLayout& s) { s.bits = 2; s.table.assign(4, black); }),
         ImageFileResult::CannotOpen},
        {"48 bits per pixel", withChange([](BmpLayout& s) { s.bits = 48; s.rows = {std::vector<uint8_t>(8)}; }),
         ImageFileResult::NotAnImage},
        {"JPEG data", withChange([](BmpLayout& s) { s.bits = 8; s.compression = 4; s.table.assign(256, red); }),
         ImageFileResult::NotAnImage},
        {"RLE8 data in a 4-bit file",
         withChange([](BmpLayout& s) { s.bits = 4; s.compression = 1; s.table.assign(16, red); }),
         ImageFileResult::NotAnImage},
        {"RLE4 data in an 8-bit file",
         withChange([](BmpLayout& s) { s.bits = 8; s.compression = 2; s.table.assign(256, red); }),
         ImageFileResult::NotAnImage},
        {"run-length data in a top-down file",
         withChange([](BmpLayout& s) { s.bits = 8; s.compression = 1; s.topDown = true; s.table.assign(256, red); }),
         ImageFileResult::NotAnImage},
        {"more colours used than 8 bits name",
         withChange([](BmpLayout& s) { s.bits = 8; s.coloursUsed = 300; s.table.assign(256, red); }),
         ImageFileResult::NotAnImage},
        {"header of 12 bytes", withChange([](BmpLayout& s) { s.headerSize = 12; }), ImageFileResult::NotAnImage},
        {"zero width", withChange([](BmpLayout& s) { s.width = 0; }), ImageFileResult::NotAnImage},
        {"negative width", withChange([](BmpLayout& s) { s.width = -4; }), ImageFileResult::NotAnImage},
    };
    for (const RefusalCase& c : cases) {
        IndexedImage image;
        EXPECT_EQ(read(image, c.layout.bytes()), c.expected) << c.what;
    }
}

TEST(BmpRead, WrongSignatureIsNotAnImage)
{
    // An empty file, a lone 'B', the start of a PNG file, and 60 bytes with no 'B' at the front.
    const std::vector<std::vector<uint8_t>> files = {
        {},
        {'B'},
        {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'},
        std::vector<uint8_t>(60, 'M'),
    };
    for (const auto& file : files) {
        IndexedImage image;
        EXPECT_EQ(read(image, file), ImageFileResult::NotAnImage) << file.size() << " bytes";
    }
}

TEST(BmpRead, EveryCutOffFileIsRefusedCleanly)
{
    BmpLayout layout = fourBitLayout();
    layout.height = 3;
    layout.rows = {{0x12, 0x34, 0, 0}, {0x56, 0x78, 0, 0}, {0x9A, 0xBC, 0, 0}};
    const std::vector<uint8_t> whole = layout.bytes();
    // The three-row file is 118 + 3 x 4 = 130 bytes. Every prefix from 0 to 129 bytes must be
    // refused with NotAnImage, never read partly.
    for (size_t size = 0; size < whole.size(); ++size) {
        IndexedImage image;
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(size));
        EXPECT_EQ(read(image, cut), ImageFileResult::NotAnImage) << size << " of " << whole.size() << " bytes";
    }
    IndexedImage image;
    EXPECT_EQ(read(image, whole), ImageFileResult::Ok);
}

TEST(BmpRead, MissingFileLeavesTheImageUntouched)
{
    IndexedImage image;
    image.Create(2, 2);
    TempDir dir;
    // The path form fails with CannotOpen, and the image keeps its earlier 2 x 2 = 4 pixels.
    EXPECT_EQ(ReadBmp(image, dir.file("none.bmp"), 16, 128, 128), ImageFileResult::CannotOpen);
    EXPECT_EQ(image.pixels.size(), 4u);
}

// A run-length file (RLE8 for 8 bits, RLE4 for 4) of width x height whose data is
// `data`; its colour table gives every index a colour of its own.
std::vector<uint8_t> runLengthFile(int bits, int32_t width, int32_t height, const std::vector<uint8_t>& data)
{
    BmpLayout layout;
    layout.bits = bits;
    layout.width = width;
    // Compression 1 is RLE8 and 2 is RLE4; mismatching them is refused in the refusal test.
    layout.compression = bits == 8 ? 1 : 2;
    // Entry i is (i, 255 - i, 7), so no two entries share a colour and an index can be read back
    // from its colour.
    for (int i = 0; i < (1 << bits); ++i)
        layout.table.push_back(RgbColor(uint8_t(i), uint8_t(255 - i), 7));
    // A single "row" with the default height 1 makes `bytes()` append `data` verbatim. The real
    // height is then patched in at offset 22.
    layout.rows = {data};
    std::vector<uint8_t> file = layout.bytes();
    putLe(file, 22, uint32_t(height), 4);
    return file;
}

// The file's own indices, rows from the top, or the read's result when it fails.
struct RunLengthRead {
    ImageFileResult result;
    std::vector<uint8_t> indices;
};

RunLengthRead readRunLength(int bits, int32_t width, int32_t height, const std::vector<uint8_t>& data)
{
    IndexedImage image;
    // Uses the kept-order reader so the indices are the file's own, with limits of 256 colours and
    // 64 x 64 pixels. A failed read returns no indices.
    const FileOrderLoad load = ReadBmpKeepingColourOrder(image, runLengthFile(bits, width, height, data), 256, 64, 64);
    if (load.fileResult != ImageFileResult::Ok)
        return {load.fileResult, {}};
    EXPECT_TRUE(load.kept()) << load.reason;
    return {load.fileResult, image.pixels};
}

struct RunLengthCase {
    const char* what;
    int bits;
    int32_t width;
    int32_t height;
    std::vector<uint8_t> data;
    std::vector<uint8_t> expected; // rows from the top; empty when refused
};

TEST(BmpRunLength, DecodesEveryEscapeAndLeavesUnsetPixelsZero)
{
    // Escapes after a 0x00 byte: 0 ends a line, 1 ends the bitmap, 2 moves by the next two bytes
    // (right, up), and 3 or more starts an absolute block padded to an even length. In the first
    // case, the delta from x 2 on the middle line lands at x 4 on the top line. Unwritten pixels
    // stay 0.
    const RunLengthCase cases[] = {
        {"RLE8: runs, an odd absolute block and its pad byte, end of line, delta, early end",
         8, 6, 3,
         {0x03, 5, 0x00, 0x03, 7, 8, 9, 0x00, 0x00, 0x00, // bottom line: 5 5 5 | 7 8 9 + pad | end of line
          0x02, 4, 0x00, 0x02, 2, 1,                      // middle line: 4 4, then 2 right and 1 up
          0x01, 6, 0x00, 0x01},                           // top line from x 4: 6, end of bitmap
         {0, 0, 0, 0, 6, 0, //
          4, 4, 0, 0, 0, 0, //
          5, 5, 5, 7, 8, 9}},
        {"RLE4 at an odd width: alternating runs, an absolute block of 5 padded to a word",
         4, 5, 2,
         {0x03, 0x12, 0x02, 0x34, 0x00, 0x00,       // bottom line: 1 2 1 | 3 4 | end of line
          0x00, 0x05, 0xAB, 0xCD, 0xE0, 0x00,       // top line: A B C D E + pad
          0x00, 0x01},
         {10, 11, 12, 13, 14, //
          1, 2, 1, 3, 4}},
        {"runs into the padding of a stored line are dropped (RLE8, 5 wide, room for 8)",
         8, 5, 1, {0x08, 3, 0x00, 0x01}, {3, 3, 3, 3, 3}},
        {"runs into the padding of a stored line are dropped (RLE4, 5 wide, room for 8)",
         4, 5, 1, {0x08, 0x12, 0x00, 0x01}, {1, 2, 1, 2, 1}},
        {"a delta above the top line that writes nothing", 8, 2, 1, {0x01, 9, 0x00, 0x02, 0, 5, 0x00, 0x01}, {9, 0}},
        {"data ending without end of bitmap once every line is done", 8, 2, 2,
         {0x02, 1, 0x00, 0x00, 0x02, 2}, {2, 2, 1, 1}},
    };
    for (const RunLengthCase& c : cases) {
        const RunLengthRead read = readRunLength(c.bits, c.width, c.height, c.data);
        ASSERT_EQ(read.result, ImageFileResult::Ok) << c.what;
        EXPECT_EQ(read.indices, c.expected) << c.what;
    }
}

TEST(BmpRunLength, DamagedDataIsNotAnImage)
{
    const RunLengthCase cases[] = {
        {"RLE8 run past the stored line (5 wide, room for 8)", 8, 5, 1, {0x09, 3, 0x00, 0x01}, {}},
        {"RLE4 run past the stored line (5 wide, room for 8)", 4, 5, 1, {0x09, 0x12, 0x00, 0x01}, {}},
        {"absolute block past the stored line", 8, 2, 1, {0x00, 0x05, 1, 2, 3, 4, 5, 0, 0x00, 0x01}, {}},
        {"a run above the top line", 8, 2, 1, {0x02, 1, 0x00, 0x00, 0x01, 5, 0x00, 0x01}, {}},
        {"a delta above the top line, then a run", 8, 2, 1, {0x00, 0x02, 0, 1, 0x01, 5, 0x00, 0x01}, {}},
        {"absolute block longer than the data", 8, 8, 1, {0x00, 0x06, 1, 2, 3}, {}},
        {"delta without its two bytes", 8, 8, 1, {0x00, 0x02, 1}, {}},
        {"no data at all", 8, 2, 1, {}, {}},
    };
    for (const RunLengthCase& c : cases) {
        // Each damaged case must be refused by both the kept-order read and the ordinary read.
        EXPECT_EQ(readRunLength(c.bits, c.width, c.height, c.data).result, ImageFileResult::NotAnImage) << c.what;
        IndexedImage image;
        EXPECT_EQ(ReadBmp(image, runLengthFile(c.bits, c.width, c.height, c.data), 256, 64, 64),
                  ImageFileResult::NotAnImage)
            << c.what;
    }
}

TEST(BmpRunLength, DataCutShortIsRefusedUntilEveryLineIsDone)
{
    // Bottom line 1 1 1, end of line, top line an absolute block 4 5 6, its pad byte,
    // end of bitmap. Once the block is read every line is done.
    const std::vector<uint8_t> whole = {0x03, 1, 0x00, 0x00, 0x00, 0x03, 4, 5, 6, 0, 0x00, 0x01};
    // Bytes 0 to 8 cover the bottom run, the end of line and the block 4 5 6.
    const size_t blockRead = 9;
    for (size_t size = 0; size < whole.size(); ++size) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(size));
        // Cuts of 9 and 10 bytes end after the block or its pad and are accepted. A cut of 11
        // leaves half of the closing 0x00 0x01 and is refused.
        const bool linesDone = size >= blockRead && size != whole.size() - 1; // not inside the last code
        const RunLengthRead read = readRunLength(8, 3, 2, cut);
        EXPECT_EQ(read.result, linesDone ? ImageFileResult::Ok : ImageFileResult::NotAnImage)
            << size << " of " << whole.size() << " bytes";
    }
    EXPECT_EQ(readRunLength(8, 3, 2, whole).indices, (std::vector<uint8_t>{4, 5, 6, 1, 1, 1}));
}

TEST(BmpRunLength, OrdinaryReadTakesTheColoursOfTheDecodedIndices)
{
    // RLE8 numbers colours by first appearance; RLE4 keeps its 16-entry table in order.
    IndexedImage image;
    // Indices 200, 7, 7 become 0, 1, 1 by first appearance. Entry 200 is (200, 55, 7) and entry 7
    // is (7, 248, 7).
    ASSERT_EQ(ReadBmp(image, runLengthFile(8, 3, 1, {0x01, 200, 0x02, 7, 0x00, 0x01}), 16, 64, 64),
              ImageFileResult::Ok);
    EXPECT_EQ(indicesOf(image), (std::vector<uint8_t>{0, 1, 1}));
    EXPECT_EQ(image.palette[0], RgbColor(200, 55, 7));
    EXPECT_EQ(image.palette[1], RgbColor(7, 248, 7));
    // 0x9C alternates 9 and 12 over three pixels, so the run gives 9, 12, 9.
    ASSERT_EQ(ReadBmp(image, runLengthFile(4, 3, 1, {0x03, 0x9C, 0x00, 0x01}), 16, 64, 64), ImageFileResult::Ok);
    EXPECT_EQ(indicesOf(image), (std::vector<uint8_t>{9, 12, 9}));
    EXPECT_EQ(image.colorCount, 16);
    EXPECT_EQ(image.palette[12], RgbColor(12, 243, 7));
}

// Pixel (x, y) takes index (x + 3y) mod 16, so every row uses all 16 colours once the width
// reaches 16. The red values i x 15 keep all entries distinct.
IndexedImage sixteenColourPicture(int32_t width, int32_t height)
{
    IndexedImage image;
    image.Create(width, height);
    for (int i = 0; i < 16; ++i)
        image.SetPaletteEntry(uint8_t(i), RgbColor(uint8_t(i * 15), uint8_t(255 - i * 9), uint8_t(i * i)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint8_t((x + 3 * y) % 16));
    return image;
}

TEST(BmpWrite, FortyByFortyFileHasTheExpectedLayout)
{
    const IndexedImage picture = sixteenColourPicture(40, 40);
    TempDir dir;
    const std::string path = dir.file("p.bmp");
    ASSERT_TRUE(WriteBmp(picture, path, 40, 40));
    const std::vector<uint8_t> file = readFileBytes(path);
    // Each row is 40 / 2 = 20 bytes, already a multiple of 4. 118 + 40 x 20 = 918, with pixels
    // starting at 118 and a depth of 4 written at offset 28.
    ASSERT_EQ(file.size(), 918u);
    EXPECT_EQ(file[10], 118);
    EXPECT_EQ(file[28], 4);
    // The first pixel byte is the bottom row's first two pixels, left one high.
    EXPECT_EQ(file[118], uint8_t(picture.pixel(0, 39) << 4 | picture.pixel(1, 39)));
}

TEST(BmpWrite, ReadsBackIdenticallyAlsoWithPaddedRows)
{
    // Width 3 needs 2 bytes padded to 4, and width 13 needs 7 padded to 8. This exercises the
    // padding on both the write and the read.
    for (int32_t width : {40, 8, 3, 13}) {
        const IndexedImage picture = sixteenColourPicture(width, 5);
        TempDir dir;
        const std::string path = dir.file("p.bmp");
        ASSERT_TRUE(WriteBmp(picture, path, width, 5));
        IndexedImage back;
        ASSERT_EQ(ReadBmp(back, path, 16, 128, 128), ImageFileResult::Ok) << "width " << width;
        EXPECT_EQ(back.pixels, picture.pixels) << "width " << width;
        EXPECT_EQ(back.colorCount, 16);
        for (size_t i = 0; i < 16; ++i)
            EXPECT_EQ(back.palette[i], picture.palette[i]);
    }
}

TEST(BmpWrite, RefusesWhatAFourBitFileCannotHold)
{
    TempDir dir;
    const std::string path = dir.file("p.bmp");
    IndexedImage seventeen = sixteenColourPicture(8, 2);
    seventeen.SetPaletteEntry(16, white);
    // Setting entry 16 makes a 17th palette colour, more than a 4-bit table holds.
    EXPECT_FALSE(WriteBmp(seventeen, path, 8, 2)) << "17 colours";
    IndexedImage highIndex = sixteenColourPicture(8, 2);
    highIndex.setPixel(7, 1, 16);
    EXPECT_FALSE(WriteBmp(highIndex, path, 8, 2)) << "index 16";
    const IndexedImage picture = sixteenColourPicture(8, 2);
    // The requested width of 16 exceeds the picture's 8 columns.
    EXPECT_FALSE(WriteBmp(picture, path, 16, 2)) << "wider than the picture";
    EXPECT_FALSE(WriteBmp(picture, dir.file("no/such/folder.bmp"), 8, 2)) << "folder missing";
}

} // namespace
