// Loads that keep a paletted file's own indices and colour order, on files Pillow and
// ImageMagick wrote with a table order that first appearance would not give (see
// tests/data/generate.py, generate_order).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/load_image_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

const RgbColor magenta(255, 0, 255), black(0, 0, 0), white(255, 255, 255);

std::string generated(const std::string& name)
{
    return std::string(QUILLFERN_TEST_DATA_DIR) + "/generated/" + name;
}

FileOrderLoad keep(IndexedImage& image, const std::string& path, int maxColors = 16, int maxSize = 128)
{
    return LoadImageFileKeepingColourOrder(image, path, maxColors, maxSize, maxSize);
}

TEST(LoadKeepingColourOrder, KeepsTheOrderTheWritersChose)
{
    // The 16-entry pictures start with the transparent magenta, which only the lower
    // right corner uses; their top-left pixel is index 9. The 2-entry ones are white
    // first, their top-left pixel black. The ordinary load numbers colours by first
    // appearance, except in 4-bit files, whose table it keeps too.
    const struct {
        const char* file;
        int colorCount;
        RgbColor entryZero;
        uint8_t topLeft;
        bool ordinaryRenumbers;
    } cases[] = {
        {"png/pil_order_p4.png", 16, magenta, 9, false},
        {"png/pil_order_p8.png", 16, magenta, 9, true}, // 40 entries, 16 of them fit
        {"png/pil_order_p2.png", 4, magenta, 2, true},
        {"png/pil_order_p1.png", 2, white, 1, true},
        {"bmp/pil_order_p8.bmp", 16, magenta, 9, true},
        {"bmp/im_order_p4.bmp", 16, magenta, 9, false},
        {"bmp/im_order_p1.bmp", 2, white, 1, true},
        {"pcx/pil_order_p8.pcx", 16, magenta, 9, true}, // 256 entries, 16 of them fit
        {"pcx/im_order_p8.pcx", 16, magenta, 9, true},
        {"gif/pil_order_p4.gif", 16, magenta, 9, false}, // a table of 16 entries or fewer is kept
        {"bmp/im_order_rle8.bmp", 16, magenta, 9, true},  // RLE8, 256 entries
    };
    for (const auto& c : cases) {
        IndexedImage kept;
        const FileOrderLoad load = keep(kept, generated(c.file));
        ASSERT_TRUE(load.kept()) << c.file << ": " << load.reason;
        EXPECT_EQ(kept.colorCount, c.colorCount) << c.file;
        EXPECT_EQ(kept.palette[0], c.entryZero) << c.file;
        EXPECT_EQ(kept.pixel(0, 0), c.topLeft) << c.file;
        EXPECT_EQ(kept.pixel(kept.width - 1, kept.height - 1), 0) << c.file;

        IndexedImage ordinary;
        ASSERT_EQ(LoadImageFile(ordinary, generated(c.file), 16, 128, 128), ImageFileResult::Ok) << c.file;
        EXPECT_EQ(kept.pixels != ordinary.pixels, c.ordinaryRenumbers) << c.file;
        for (int y = 0; y < kept.height; ++y) {
            for (int x = 0; x < kept.width; ++x)
                ASSERT_EQ(kept.GetPixelColor(x, y), ordinary.GetPixelColor(x, y)) << c.file << " at " << x << "," << y;
        }
    }
}

TEST(LoadKeepingColourOrder, AnIndexAtOrAboveTheLimitIsRefusedWithTheReason)
{
    for (const char* file : {"png/pil_index20.png", "bmp/pil_index20.bmp", "pcx/pil_index20.pcx"}) {
        for (int limit : {16, 20}) {
            IndexedImage image;
            const FileOrderLoad load = keep(image, generated(file), limit);
            EXPECT_EQ(load.fileResult, ImageFileResult::Ok) << file;
            EXPECT_EQ(load.order, ColourOrderResult::IndexBeyondLimit) << file;
            EXPECT_EQ(load.highestIndex, 20) << file;
            EXPECT_EQ(load.reason, "The file uses colour index 20; this picture can hold only " +
                                       std::to_string(limit) + " colours.")
                << file;
        }
        IndexedImage image;
        const FileOrderLoad load = keep(image, generated(file), 21);
        ASSERT_TRUE(load.kept()) << file;
        EXPECT_EQ(image.colorCount, 21) << file << ": the table (24 or 256 entries) is cut at the limit";
    }
}

TEST(LoadKeepingColourOrder, FilesWithoutAColourTableAreRefusedWithTheReason)
{
    for (const char* file : {"bmp/im_rgb24.bmp", "bmp/im_rgb565.bmp", "bmp/im_argb32.bmp", "pcx/im_rgb.pcx",
                             "png/im_rgb24.png", "png/im_grey4.png", "png/pil_rgb_trns_green.png"}) {
        IndexedImage image;
        const FileOrderLoad load = keep(image, generated(file), 256);
        EXPECT_EQ(load.fileResult, ImageFileResult::Ok) << file;
        EXPECT_EQ(load.order, ColourOrderResult::NotPaletted) << file;
        EXPECT_FALSE(load.kept()) << file;
        EXPECT_EQ(load.reason, "The file has no colour table, so there is no colour order to keep.") << file;
    }
}

TEST(LoadKeepingColourOrder, SizeLimitsAndFileErrorsComeFirst)
{
    TempDir dir;
    // A paletted and a true-colour file cut off in their pixel data.
    const std::vector<uint8_t> paletted = readFileBytes(generated("pcx/pil_index20.pcx"));
    std::vector<uint8_t> cut = paletted;
    cut.erase(cut.begin() + 140, cut.end() - 768); // the 256-colour table stays
    ASSERT_TRUE(writeFileBytes(dir.file("cut.pcx"), cut));
    const std::vector<uint8_t> trueColour = readFileBytes(generated("png/im_rgb24.png"));
    ASSERT_TRUE(writeFileBytes(dir.file("cut.png"), std::vector<uint8_t>(trueColour.begin(), trueColour.end() - 20)));
    ASSERT_TRUE(writeFileBytes(dir.file("picture.tga"), paletted));

    const struct {
        std::string path;
        int maxColors;
        int maxSize;
        ImageFileResult expected;
    } cases[] = {
        {generated("png/pil_index20.png"), 16, 11, ImageFileResult::TooLarge}, // beyond the limit too
        {generated("bmp/pil_index20.bmp"), 16, 11, ImageFileResult::TooLarge},
        {generated("pcx/pil_index20.pcx"), 16, 11, ImageFileResult::TooLarge},
        {generated("bmp/im_rgb24.bmp"), 16, 20, ImageFileResult::TooLarge}, // no table either
        {dir.file("cut.pcx"), 16, 128, ImageFileResult::NotAnImage}, // its first row uses index 20
        {dir.file("cut.png"), 16, 128, ImageFileResult::NotAnImage},
        {dir.file("picture.tga"), 16, 128, ImageFileResult::NotAnImage},
        {generated("png/pil_order_p4.png") + ".bmp", 16, 128, ImageFileResult::CannotOpen},
        {generated("png/pil_order_p4.png"), 16, 128, ImageFileResult::Ok},
    };
    for (const auto& c : cases) {
        IndexedImage image;
        const FileOrderLoad load = keep(image, c.path, c.maxColors, c.maxSize);
        EXPECT_EQ(load.fileResult, c.expected) << c.path;
        IndexedImage ordinary;
        EXPECT_EQ(LoadImageFile(ordinary, c.path, c.maxColors, c.maxSize, c.maxSize), c.expected)
            << c.path << ": the ordinary load agrees";
        if (c.expected != ImageFileResult::Ok) {
            EXPECT_TRUE(load.reason.empty()) << c.path;
        }
    }
}

} // namespace
