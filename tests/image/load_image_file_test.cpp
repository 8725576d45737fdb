/*
 * Tests how the loaders pick a reader from a file name's extension, with no look at the contents.
 * The fixture writes one 8 x 2 picture in all four formats to files named only by format, and
 * named copies one of them under any chosen name, so a mismatched reader refuses the bytes.
 * Further tests cover missing files, the caller's colour and size limits, and the picture-format
 * table used both for writing and for loading from a file or from bytes in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "image/bmp_file.h"
#include "image/gif_file.h"
#include "image/load_image_file.h"
#include "image/pcx_file.h"
#include "image/picture_format.h"
#include "image/write_image_file.h"
#include "image/png_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

// One 8 x 2 picture written in every format; the dispatch must pick the reader by the
// name alone.
class ImageFileDispatch : public testing::Test {
protected:
    void SetUp() override
    {
        picture.Create(8, 2);
        picture.SetPaletteEntry(1, RgbColor(10, 200, 30));
        picture.setPixel(3, 1, 1);
        // The file names are the bare format names, with no extension; named copies them under
        // extensions the tests choose.
        ASSERT_TRUE(WriteBmp(picture, dir.file("bmp"), 8, 2));
        ASSERT_TRUE(WritePcx(picture, dir.file("pcx"), 8, 2));
        ASSERT_TRUE(WritePng(picture, dir.file("png"), 8, 2));
        ASSERT_TRUE(WriteGif(picture, dir.file("gif"), 8, 2));
    }

    // Copies the file of one format under another name.
    std::string named(const std::string& format, const std::string& name)
    {
        writeFileBytes(dir.file(name), readFileBytes(dir.file(format)));
        return dir.file(name);
    }

    TempDir dir;
    IndexedImage picture;
};

TEST_F(ImageFileDispatch, ExtensionDecidesInAnyLetterCase)
{
    struct Case {
        const char* format;
        const char* name;
        ImageFileResult expected;
    } cases[] = {
        {"bmp", "a.bmp", ImageFileResult::Ok},
        {"bmp", "a.BMP", ImageFileResult::Ok},
        {"pcx", "b.PCX", ImageFileResult::Ok},
        {"png", "c.Png", ImageFileResult::Ok},
        {"gif", "i.GIF", ImageFileResult::Ok},
        {"png", "j.gif", ImageFileResult::NotAnImage},
        {"png", "d.png.bmp", ImageFileResult::NotAnImage}, // a PNG file goes to the BMP reader
        {"bmp", "e.pcx", ImageFileResult::NotAnImage},
        {"bmp", "f.bmpx", ImageFileResult::NotAnImage},
        {"png", "g", ImageFileResult::NotAnImage},
        {"bmp", "bmp", ImageFileResult::NotAnImage}, // no dot
        {"pcx", "h.pcx ", ImageFileResult::NotAnImage},
    };
    // Letter case is ignored and the last dot decides, so "d.png.bmp" goes to the BMP reader. A
    // trailing space, a missing dot or "bmpx" matches no reader, and PNG bytes named ".gif" are
    // refused by the GIF reader.
    for (const Case& c : cases) {
        IndexedImage image;
        EXPECT_EQ(LoadImageFile(image, named(c.format, c.name), 16, 128, 128), c.expected) << c.name;
        if (c.expected == ImageFileResult::Ok) {
            EXPECT_EQ(image.pixels, picture.pixels) << c.name;
        }
    }
}

TEST_F(ImageFileDispatch, UnknownExtensionLeavesTheImageAlone)
{
    IndexedImage image;
    image.Create(3, 3);
    EXPECT_EQ(LoadImageFile(image, named("bmp", "picture.tga"), 16, 128, 128), ImageFileResult::NotAnImage);
    // An unknown extension returns before the image is touched, so the 3 x 3 picture keeps its 9
    // pixels.
    EXPECT_EQ(image.pixels.size(), 9u);
    // This path does not exist, yet the result is NotAnImage rather than CannotOpen, so the
    // extension is judged before any open.
    EXPECT_EQ(LoadImageFile(image, ".bm", 16, 128, 128), ImageFileResult::NotAnImage);
}

TEST_F(ImageFileDispatch, MissingFileCannotBeOpened)
{
    for (const char* name : {"none.png", "none.bmp", "none.pcx", "none.gif"}) {
        IndexedImage image;
        EXPECT_EQ(LoadImageFile(image, dir.file(name), 16, 128, 128), ImageFileResult::CannotOpen) << name;
    }
    std::filesystem::create_directory(dir.path() / "folder.png");
    IndexedImage image;
    // A folder with a known extension cannot be read as a file and gives CannotOpen as well.
    EXPECT_EQ(LoadImageFile(image, dir.file("folder.png"), 16, 128, 128), ImageFileResult::CannotOpen);
}

TEST_F(ImageFileDispatch, CallerLimitsReachTheReader)
{
    IndexedImage image;
    // The limits are colours, then width, then height: width 7 is below 8, and below height 1 is
    // refused for the 2-row BMP and GIF.
    EXPECT_EQ(LoadImageFile(image, named("png", "p.png"), 16, 7, 128), ImageFileResult::TooLarge);
    EXPECT_EQ(LoadImageFile(image, named("bmp", "p.bmp"), 16, 128, 1), ImageFileResult::TooLarge);
    // For the PCX file a colour limit of 15 gives TooManyColors.
    EXPECT_EQ(LoadImageFile(image, named("pcx", "p.pcx"), 15, 128, 128), ImageFileResult::TooManyColors);
    EXPECT_EQ(LoadImageFile(image, named("gif", "p.gif"), 16, 128, 1), ImageFileResult::TooLarge);
}

// The table's writer of each format writes what the same format's readers take, from
// a file or from its bytes in memory alike; the bytes are read as their name says.
TEST_F(ImageFileDispatch, EveryFormatOfTheTableReadsTheSameFromAFileOrItsBytes)
{
    // The table order is png, bmp, pcx, gif, so entry 3 below is GIF.
    ASSERT_EQ(pictureFormatPatterns(), "*.png;*.bmp;*.pcx;*.gif");
    for (const PictureFormat& format : pictureFormats()) {
        const std::string path = dir.file(std::string("table") + format.extension);
        // WriteImageFile chooses the writer from the path's extension.
        ASSERT_TRUE(WriteImageFile(picture, path, 8, 2)) << format.name;
        const std::vector<uint8_t> bytes = readFileBytes(path);
        IndexedImage fromFile;
        IndexedImage fromBytes;
        ASSERT_EQ(LoadImageFile(fromFile, path, 16, 128, 128), ImageFileResult::Ok) << format.name;
        // For bytes the path serves only as a name that picks the reader.
        ASSERT_EQ(LoadImageBytes(fromBytes, path, bytes, 16, 128, 128), ImageFileResult::Ok) << format.name;
        EXPECT_EQ(fromBytes.pixels, picture.pixels) << format.name;
        EXPECT_EQ(fromBytes.palette, fromFile.palette) << format.name;

        IndexedImage kept;
        EXPECT_TRUE(LoadImageBytesKeepingColourOrder(kept, path, bytes, 16, 128, 128).kept()) << format.name;
        EXPECT_EQ(kept.pixels, picture.pixels) << format.name;
        RgbaImage rgba;
        EXPECT_EQ(LoadRgbaImageBytes(rgba, path, bytes, 128, 128), ImageFileResult::Ok) << format.name;
        EXPECT_EQ(rgba.width, 8) << format.name;

        // Another format's name sends the bytes to the wrong reader, which refuses them.
        const std::string otherName = format.extension == std::string(".png") ? "x.bmp" : "x.png";
        IndexedImage wrong;
        EXPECT_NE(LoadImageBytes(wrong, otherName, bytes, 16, 128, 128), ImageFileResult::Ok) << format.name;
    }
    IndexedImage image;
    EXPECT_EQ(LoadImageBytes(image, "x.jpg", readFileBytes(dir.file("png")), 16, 128, 128),
              ImageFileResult::NotAnImage);
    // The lookup ignores letter case and returns a pointer into the table itself.
    EXPECT_EQ(pictureFormatFor("A.GiF"), &pictureFormats()[3]);
}

} // namespace
