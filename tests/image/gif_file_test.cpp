/*
 * Tests the GIF reader and writer by building GIF bytes in memory with giflib's encoder and then
 * checking what the reader makes of them. GifLayout and GifFrame describe a screen, its colour
 * tables and its images. encode feeds these through putFrame, and collect appends giflib's output
 * to a byte vector. The read tests pass those bytes to ReadGif, or to ReadGifKeepingColourOrder
 * through fileIndices, and compare pixels, palettes and sizes. The write tests save a pictureOf
 * image to a TempDir, inspect header bytes, and read the file back.
 */
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <string>
#include <vector>

#include "image/gif_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

// black is what the written table is expected to hold past the used colours; white fills tables
// whose entries must not show up in a result.
const RgbColor black(0, 0, 0), white(255, 255, 255);

// Every entry of a table of `entries` colours differs from the others.
std::vector<RgbColor> distinctTable(int entries, uint8_t blue = 0)
{
    std::vector<RgbColor> table;
    // Red rises by 5 and green falls by 3 per entry, so no two entries match for the table sizes
    // used here (up to 32). For example, entry 3 is (15, 246, blue).
    for (int i = 0; i < entries; ++i)
        table.push_back(RgbColor(uint8_t(i * 5), uint8_t(255 - i * 3), blue));
    return table;
}

// One image of a GIF made with giflib for the test.
struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    bool interlaced = false;
    // Left empty, the image descriptor carries no table and the image uses the global one.
    std::vector<RgbColor> localTable; // none when empty; a power of two long otherwise
    // Left at NO_TRANSPARENT_COLOR, putFrame writes no graphic control extension for the frame.
    int transparentIndex = NO_TRANSPARENT_COLOR;
    std::vector<uint8_t> indices;     // width * height, rows from the top
};

struct GifLayout {
    int screenWidth = 1;
    int screenHeight = 1;
    std::vector<RgbColor> globalTable; // none when empty
    std::vector<GifFrame> frames;
};

// Output callback for EGifOpen. UserData is the vector passed to EGifOpen in encode, and returning
// the full length tells giflib that every byte was taken.
int collect(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Returns null for an empty table so that no table is written. The caller frees the result with
// GifFreeMapObject once the descriptor is written.
ColorMapObject* mapOf(const std::vector<RgbColor>& table)
{
    if (table.empty())
        return nullptr;
    std::vector<GifColorType> colours;
    for (RgbColor c : table)
        colours.push_back(GifColorType{c.red, c.green, c.blue});
    return GifMakeMapObject(int(colours.size()), colours.data());
}

bool putFrame(GifFileType* gif, const GifFrame& frame)
{
    // The extension must come before the image descriptor, since it applies to the image that
    // follows. Disposal is unspecified, no user input is needed and the delay is 0; only the
    // transparent index matters here.
    if (frame.transparentIndex != NO_TRANSPARENT_COLOR) {
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, frame.transparentIndex};
        GifByteType extension[4];
        // Fills the four-byte extension body from the control block.
        EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR)
            return false;
    }
    ColorMapObject* local = mapOf(frame.localTable);
    const int put = EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local);
    GifFreeMapObject(local);
    if (put == GIF_ERROR)
        return false;
    // The encoder takes the lines in the order the file stores them.
    std::vector<int> order;
    // These are the four GIF interlace passes, each with a start row and a step. For a height of
    // 11, the order is 0, 8, then 4, then 2, 6, 10, then 1, 3, 5, 7, 9.
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (frame.interlaced ? 4 : 1); ++pass)
        for (int y = frame.interlaced ? starts[pass] : 0; y < frame.height; y += frame.interlaced ? steps[pass] : 1)
            order.push_back(y);
    for (int y : order) {
        // Row y of the frame lies at y * width in the row-major index vector.
        std::vector<GifPixelType> line(frame.indices.begin() + y * frame.width,
                                       frame.indices.begin() + (y + 1) * frame.width);
        if (EGifPutLine(gif, line.data(), frame.width) == GIF_ERROR)
            return false;
    }
    return true;
}

std::vector<uint8_t> encode(const GifLayout& layout)
{
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, collect, &error);
    // Asks for a GIF89 header, the version that graphic control extensions belong to.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = mapOf(layout.globalTable);
    // The colour resolution is 8 bits and the background index is 0.
    bool written = EGifPutScreenDesc(gif, layout.screenWidth, layout.screenHeight, 8, 0, global) == GIF_OK;
    GifFreeMapObject(global);
    for (const GifFrame& frame : layout.frames)
        written = written && putFrame(gif, frame);
    // Writes the trailer and releases the giflib handle. The return value is not checked; only the
    // writing steps above count toward written.
    EGifCloseFile(gif, &error);
    EXPECT_TRUE(written) << "giflib could not write the test file";
    return out;
}

// One image filling a screen of its size, with the global table.
GifLayout oneImage(int width, int height, std::vector<RgbColor> table, std::vector<uint8_t> indices,
                   int transparentIndex = NO_TRANSPARENT_COLOR)
{
    GifLayout layout;
    layout.screenWidth = width;
    layout.screenHeight = height;
    layout.globalTable = std::move(table);
    GifFrame frame;
    frame.width = width;
    frame.height = height;
    frame.indices = std::move(indices);
    frame.transparentIndex = transparentIndex;
    layout.frames = {frame};
    return layout;
}

// Limits the picture to 16 colours by default and to 64 by 64 pixels, so a 65-wide image is
// refused.
ImageFileResult read(IndexedImage& image, const std::vector<uint8_t>& file, int maxColors = 16)
{
    return ReadGif(image, std::span<const uint8_t>(file), maxColors, 64, 64);
}

// The file's own indices, as the load that keeps them gives them.
std::vector<uint8_t> fileIndices(const std::vector<uint8_t>& file, IndexedImage& image)
{
    // Allows 256 colours so that any index the file holds fits unchanged.
    const FileOrderLoad load = ReadGifKeepingColourOrder(image, std::span<const uint8_t>(file), 256, 64, 64);
    EXPECT_TRUE(load.kept()) << load.reason << " result " << int(load.fileResult);
    return image.pixels;
}

// The transparent index 3 is swapped with 0 in both the pixels and the palette. Pixels 3 become 0
// and pixels 0 become 3, while all other entries stay where the file put them, because 16 entries
// fit the 16-colour limit.
TEST(GifRead, SixteenEntryTableKeepsItsOrderAndTheTransparentColourGoesToZero)
{
    const std::vector<RgbColor> table = distinctTable(16);
    const std::vector<uint8_t> file = encode(oneImage(4, 2, table, {5, 3, 3, 9, 0, 1, 2, 5}, 3));
    IndexedImage image;
    ASSERT_EQ(read(image, file), ImageFileResult::Ok);
    EXPECT_EQ(image.colorCount, 16);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{5, 0, 0, 9, 3, 1, 2, 5}));
    EXPECT_EQ(image.palette[0], table[3]);
    EXPECT_EQ(image.palette[3], table[0]);
    for (size_t i : {1u, 2u, 4u, 15u})
        EXPECT_EQ(image.palette[i], table[i]) << "entry " << i;

    // Keeping the file's order, the transparent index changes nothing.
    IndexedImage kept;
    EXPECT_EQ(fileIndices(file, kept), (std::vector<uint8_t>{5, 3, 3, 9, 0, 1, 2, 5}));
    EXPECT_EQ(kept.palette[3], table[3]);
    EXPECT_EQ(kept.colorCount, 16);
}

// 32 entries exceed the 16-colour limit, so only the used colours are kept. The transparent index
// 7 takes 0 even though it appears second, then 20 becomes 1 and 31 becomes 2.
TEST(GifRead, LargerTableGivesTheColoursUsedInOrderOfFirstAppearance)
{
    const std::vector<RgbColor> table = distinctTable(32);
    IndexedImage image;
    ASSERT_EQ(read(image, encode(oneImage(4, 1, table, {20, 7, 20, 31}, 7))), ImageFileResult::Ok);
    EXPECT_EQ(image.colorCount, 3);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{1, 0, 1, 2}));
    EXPECT_EQ(image.palette[0], table[7]);
    EXPECT_EQ(image.palette[1], table[20]);
    EXPECT_EQ(image.palette[2], table[31]);
}

// The global table is all white and the local one is distinct with blue 99, so any pixel coloured
// from the global table would fail.
TEST(GifRead, TakesTheImagesOwnTableOverTheGlobalOne)
{
    GifLayout layout = oneImage(4, 1, std::vector<RgbColor>(4, white), {0, 1, 2, 3});
    layout.frames[0].localTable = distinctTable(4, 99);
    IndexedImage image;
    ASSERT_EQ(read(image, encode(layout)), ImageFileResult::Ok);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(image.GetPixelColor(x, 0), layout.frames[0].localTable[size_t(x)]) << "x " << x;
}

TEST(GifRead, InterlacedRowsGoBackInPlace)
{
    // Each row holds a different pair (y, 15 - y), so a row put back in the wrong place changes
    // the result.
    std::vector<uint8_t> rows;
    for (uint8_t y = 0; y < 11; ++y)
        rows.insert(rows.end(), {y, uint8_t(15 - y)});
    // With 11 rows, every one of the four interlace passes carries at least one row.
    GifLayout layout = oneImage(2, 11, distinctTable(16), rows);
    layout.frames[0].interlaced = true;
    IndexedImage image;
    EXPECT_EQ(fileIndices(encode(layout), image), rows);
}

struct ScreenCase {
    const char* what;
    GifLayout layout;
    int32_t width;
    int32_t height;
    std::vector<uint8_t> expected;
};

// Every image pixel is index 7, so it stands apart from the fill around the image.
GifLayout placedImage(int screenWidth, int screenHeight, int left, int top, int width, int height, int transparent)
{
    GifLayout layout;
    layout.screenWidth = screenWidth;
    layout.screenHeight = screenHeight;
    layout.globalTable = distinctTable(16);
    GifFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.indices.assign(size_t(width * height), 7);
    frame.transparentIndex = transparent;
    layout.frames = {frame};
    return layout;
}

TEST(GifRead, PictureIsTheScreenAroundTheFirstImage)
{
    // In the first case, the 2 by 1 image at (1, 1) covers row 1, columns 1 and 2, and index 2
    // fills the rest. In the second, the image covers column 2 of both rows. In the third, an
    // image at (1, 1) of size 2 by 1 reaches x = 3 and y = 2 on a 2 by 1 screen, so the picture
    // becomes 3 by 2.
    const ScreenCase cases[] = {
        {"outside the image is its transparent index", placedImage(4, 3, 1, 1, 2, 1, 2), 4, 3,
         {2, 2, 2, 2, 2, 7, 7, 2, 2, 2, 2, 2}},
        {"outside the image is index 0 without one", placedImage(4, 2, 2, 0, 1, 2, NO_TRANSPARENT_COLOR), 4, 2,
         {0, 0, 7, 0, 0, 0, 7, 0}},
        {"an image reaching past the screen widens the picture", placedImage(2, 1, 1, 1, 2, 1, NO_TRANSPARENT_COLOR),
         3, 2, {0, 0, 0, 0, 7, 7}},
    };
    for (const ScreenCase& c : cases) {
        IndexedImage image;
        EXPECT_EQ(fileIndices(encode(c.layout), image), c.expected) << c.what;
        EXPECT_EQ(image.width, c.width) << c.what;
        EXPECT_EQ(image.height, c.height) << c.what;
    }
}

TEST(GifRead, LaterImagesAreNotLookedAt)
{
    GifLayout layout = oneImage(2, 1, distinctTable(4), {1, 2});
    // The second frame has indices 3 and an all-white local table, so reading it would change both
    // the indices and the colours.
    GifFrame second = layout.frames[0];
    second.indices = {3, 3};
    second.localTable = std::vector<RgbColor>(4, white);
    layout.frames.push_back(second);
    const std::vector<uint8_t> whole = encode(layout);
    // Cut inside the second image: the first is whole, and that is all that is read.
    const std::vector<uint8_t> cut(whole.begin(), whole.end() - 4);
    for (const auto& file : {whole, cut}) {
        IndexedImage image;
        EXPECT_EQ(fileIndices(file, image), (std::vector<uint8_t>{1, 2})) << file.size() << " bytes";
    }
}

TEST(GifRead, EveryFileCutInsideTheFirstImageIsNotAnImage)
{
    GifLayout layout = oneImage(5, 4, distinctTable(16), std::vector<uint8_t>(20, 0), 1);
    // Multiplying by 7 modulo 16 spreads the 20 pixels over many indices.
    for (size_t i = 0; i < 20; ++i)
        layout.frames[0].indices[i] = uint8_t((i * 7) % 16);
    const std::vector<uint8_t> whole = encode(layout);
    // The file ends with the image data's terminating empty block and the trailer.
    for (size_t size = 0; size + 2 < whole.size(); ++size) {
        IndexedImage image;
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(size));
        EXPECT_EQ(read(image, cut), ImageFileResult::NotAnImage) << size << " of " << whole.size() << " bytes";
    }
    IndexedImage image;
    EXPECT_EQ(read(image, whole), ImageFileResult::Ok);
}

TEST(GifRead, RefusesWhatItCannotTake)
{
    // giflib writes no image without a table, so the global one is taken out afterwards.
    std::vector<uint8_t> noTable = encode(oneImage(2, 1, distinctTable(2), {0, 1}));
    // Byte 10 is the packed field of the logical screen descriptor, and bit 7 there marks a global
    // table as present.
    noTable[10] &= 0x7F;
    // Removes the two-entry global table: 6 bytes starting right after the 13-byte header and
    // screen descriptor.
    noTable.erase(noTable.begin() + 13, noTable.begin() + 19);
    // 20 different colours from a 32-entry table are more than the default limit of 16.
    GifLayout tooColourful = oneImage(20, 1, distinctTable(32), {});
    for (uint8_t i = 0; i < 20; ++i)
        tooColourful.frames[0].indices.push_back(i);
    // 65 pixels exceed the 64-pixel width limit of read.
    GifLayout tooWide = oneImage(65, 1, distinctTable(2), std::vector<uint8_t>(65, 0));
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        ImageFileResult expected;
    };
    const Case cases[] = {
        {"no colour table at all", noTable, ImageFileResult::NotAnImage},
        {"20 colours for a 16-colour picture", encode(tooColourful), ImageFileResult::TooManyColors},
        {"65 wide", encode(tooWide), ImageFileResult::TooLarge},
        {"a PNG signature", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}, ImageFileResult::NotAnImage},
        {"nothing", {}, ImageFileResult::NotAnImage},
    };
    for (const Case& c : cases) {
        IndexedImage image;
        EXPECT_EQ(read(image, c.file), c.expected) << c.what;
    }
}

// Gives entries 0 to colours - 1 distinct values and fills pixel (x, y) with (x + 3y) mod colours.
// At 13 by 5, every colour is used.
IndexedImage pictureOf(int colours, int32_t width, int32_t height)
{
    IndexedImage image;
    image.Create(width, height);
    for (int i = 0; i < colours; ++i)
        image.SetPaletteEntry(uint8_t(i), RgbColor(uint8_t(i * 15), uint8_t(200 - i * 9), uint8_t(i * i)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint8_t((x + 3 * y) % colours));
    return image;
}

TEST(GifWrite, ReadsBackIdenticallyWithTheTablePaddedToAPowerOfTwo)
{
    struct Case {
        int colours;
        int tableEntries;
    };
    for (const Case c : {Case{16, 16}, Case{5, 8}, Case{1, 2}, Case{3, 4}}) {
        const IndexedImage picture = pictureOf(c.colours, 13, 5);
        TempDir dir;
        const std::string path = dir.file("p.gif");
        ASSERT_TRUE(WriteGif(picture, path, 13, 5)) << c.colours << " colours";
        const std::vector<uint8_t> file = readFileBytes(path);
        ASSERT_GE(file.size(), 13u);
        EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
        // The low three bits of byte 10 give a table of 2^(n+1) entries. For example, 5 colours
        // expect 8 entries, stored as n = 2.
        EXPECT_EQ(2 << (file[10] & 7), c.tableEntries) << c.colours << " colours";

        IndexedImage back;
        ASSERT_EQ(ReadGif(back, path, 16, 64, 64), ImageFileResult::Ok) << c.colours << " colours";
        EXPECT_EQ(back.pixels, picture.pixels) << c.colours << " colours";
        for (int i = 0; i < c.tableEntries; ++i)
            EXPECT_EQ(back.palette[size_t(i)], i < c.colours ? picture.palette[size_t(i)] : black) << "entry " << i;
    }
}

TEST(GifWrite, MarksColourZeroTransparent)
{
    IndexedImage picture = pictureOf(16, 4, 4);
    TempDir dir;
    const std::string path = dir.file("p.gif");
    ASSERT_TRUE(WriteGif(picture, path, 4, 4));
    const std::vector<uint8_t> file = readFileBytes(path);
    // Right after the 16-entry global table: the graphic control extension.
    const size_t extension = 13 + 3 * 16;
    ASSERT_GT(file.size(), extension + 8);
    EXPECT_EQ(file[extension], 0x21);
    EXPECT_EQ(file[extension + 1], 0xF9);
    // After the introducer 0x21, the label 0xF9 and the block size, byte 3 holds the packed flags,
    // whose bit 0 marks a transparent index. Bytes 4 and 5 hold the delay, and byte 6 holds the
    // index.
    EXPECT_EQ(file[extension + 3] & 1, 1) << "transparent flag";
    EXPECT_EQ(file[extension + 6], 0) << "transparent index";
}

TEST(GifWrite, RefusesWhatItCannotHold)
{
    TempDir dir;
    const std::string path = dir.file("p.gif");
    IndexedImage seventeen = pictureOf(16, 8, 2);
    // Adds a 17th palette entry beyond the 16 that pictureOf set.
    seventeen.SetPaletteEntry(16, white);
    EXPECT_FALSE(WriteGif(seventeen, path, 8, 2)) << "17 colours";
    IndexedImage beyondCount = pictureOf(4, 8, 2);
    // With 4 colours, index 4 lies at the colour count, one past the last valid index.
    beyondCount.setPixel(7, 1, 4);
    EXPECT_FALSE(WriteGif(beyondCount, path, 8, 2)) << "index at the colour count";
    const IndexedImage picture = pictureOf(4, 8, 2);
    // The width passed to WriteGif is 9, one more than the picture's 8.
    EXPECT_FALSE(WriteGif(picture, path, 9, 2)) << "wider than the picture";
    EXPECT_FALSE(WriteGif(picture, dir.file("no/such/folder.gif"), 8, 2)) << "folder missing";
}

} // namespace
