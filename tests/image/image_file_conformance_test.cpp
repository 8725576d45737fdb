// Reads every sample file under tests/data (made by other programs) and compares the
// result with what Pillow read from the same file, as generate.py wrote it down; reads
// them again keeping the file's own colour order and compares the indices and the
// table with those the file holds; and reads them with all their colours, as the
// imports that reduce colours do, and compares every pixel's colour with Pillow's.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "file/file_read.h"
#include "image/bmp_file.h"
#include "image/file_colour_order.h"
#include "image/gif_file.h"
#include "image/load_image_file.h"
#include "image/pcx_file.h"
#include "image/png_file.h"

namespace {

// One manifest line. When the width field is "-", only path and result are filled and the rest
// keep their defaults. result is compared as an int with ImageFileResult.
struct ManifestEntry {
    std::string path;
    int result = 0;
    int width = 0;
    int height = 0;
    uint64_t colourHash = 0;
    RgbColor channelMask;
    int distinctColours = 0;
    bool hasTransparent = false;
    RgbColor transparent;
};

// Failure messages name the file rather than dumping the record's bytes.
void PrintTo(const ManifestEntry& value, std::ostream* out)
{
    *out << value.path;
}

// Reads a hex colour with red in the top byte. For example, "ff8000" gives (255, 128, 0).
RgbColor parseColour(const std::string& hex)
{
    const unsigned long value = std::stoul(hex, nullptr, 16);
    return RgbColor(uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value));
}

std::vector<ManifestEntry> loadManifest()
{
    std::vector<ManifestEntry> entries;
    std::ifstream in(std::string(QUILLFERN_TEST_DATA_DIR) + "/manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // Drops a trailing " #" comment before the fields are split.
        std::istringstream fields(line.substr(0, line.find(" #")));
        ManifestEntry entry;
        std::string width, height, hash, mask, distinct, transparent;
        // Field order: path, result, width, height, colour hash, channel mask, distinct colour
        // count, and transparent colour or "-".
        fields >> entry.path >> entry.result >> width >> height >> hash >> mask >> distinct >> transparent;
        if (width != "-") {
            entry.width = std::stoi(width);
            entry.height = std::stoi(height);
            entry.colourHash = std::stoull(hash, nullptr, 16);
            entry.channelMask = parseColour(mask);
            entry.distinctColours = std::stoi(distinct);
            entry.hasTransparent = transparent != "-";
            if (entry.hasTransparent)
                entry.transparent = parseColour(transparent);
        }
        entries.push_back(entry);
    }
    return entries;
}

// The FNV-1a hash the manifests hold.
uint64_t fnv1a(const std::vector<uint8_t>& bytes)
{
    // These are the 64-bit FNV-1a offset basis and prime.
    uint64_t hash = 0xCBF29CE484222325ull;
    for (uint8_t byte : bytes)
        hash = (hash ^ byte) * 0x100000001B3ull;
    return hash;
}

// Red, green, blue of every pixel, row by row, in the channel bits the file holds.
uint64_t colourHash(const IndexedImage& image, RgbColor mask)
{
    std::vector<uint8_t> bytes;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const RgbColor colour = image.palette[image.pixel(x, y)];
            bytes.insert(bytes.end(), {uint8_t(colour.red & mask.red), uint8_t(colour.green & mask.green),
                                       uint8_t(colour.blue & mask.blue)});
        }
    }
    return fnv1a(bytes);
}

// The same limits of 256 colours and 1024 by 1024 pixels apply to every sample read in this file.
constexpr int sampleColours = 256, sampleSize = 1024;

std::string samplePath(const std::string& relative)
{
    return std::string(QUILLFERN_TEST_DATA_DIR) + "/" + relative;
}

enum class SampleFormat { Bmp, Pcx, Png, Gif };

// The folder says the format; some damaged samples have another extension.
SampleFormat sampleFormat(const std::string& relative)
{
    // The folder is checked before the extension within each test, and formats are tried in the
    // order BMP, PCX, GIF. Anything that matches none is read as PNG.
    if (relative.find("/bmp/") != std::string::npos || relative.ends_with(".bmp"))
        return SampleFormat::Bmp;
    if (relative.find("/pcx/") != std::string::npos || relative.ends_with(".pcx"))
        return SampleFormat::Pcx;
    if (relative.find("/gif/") != std::string::npos || relative.ends_with(".gif"))
        return SampleFormat::Gif;
    return SampleFormat::Png;
}

ImageFileResult readSample(IndexedImage& image, const std::string& relative)
{
    const std::string path = samplePath(relative);
    switch (sampleFormat(relative)) {
    case SampleFormat::Bmp: return ReadBmp(image, path, sampleColours, sampleSize, sampleSize);
    case SampleFormat::Pcx: return ReadPcx(image, path, sampleColours, sampleSize, sampleSize);
    case SampleFormat::Gif: return ReadGif(image, path, sampleColours, sampleSize, sampleSize);
    case SampleFormat::Png: break;
    }
    return ReadPng(image, path, sampleColours, sampleSize, sampleSize);
}

// Parameterised over manifest entries, one test per sample file.
class SampleFile : public testing::TestWithParam<ManifestEntry> {};

TEST_P(SampleFile, ReadsWhatPillowReads)
{
    const ManifestEntry& expected = GetParam();
    IndexedImage image;
    const ImageFileResult result = readSample(image, expected.path);
    // The manifest stores the result as a number, so the enum is compared as an int.
    ASSERT_EQ(int(result), expected.result);
    if (result != ImageFileResult::Ok)
        return;
    EXPECT_EQ(image.width, expected.width);
    EXPECT_EQ(image.height, expected.height);
    // At least, not equal: the reader may keep table entries that no pixel uses.
    EXPECT_GE(image.colorCount, expected.distinctColours);
    EXPECT_EQ(colourHash(image, expected.channelMask), expected.colourHash) << "colours per pixel differ";
    bool transparentInPalette = false;
    // The index-0 check applies only when the manifest names a transparent colour and that colour
    // is in the used part of the palette.
    for (int i = 0; expected.hasTransparent && i < image.colorCount; ++i)
        transparentInPalette = transparentInPalette || image.palette[size_t(i)] == expected.transparent;
    if (transparentInPalette) {
        EXPECT_EQ(image.palette[0], expected.transparent) << "the transparent colour belongs at index 0";
    }
}

// gtest parameter names allow only letters, digits and underscores, so "generated/png/a.png"
// becomes "generated_png_a_png".
std::string testName(const testing::TestParamInfo<ManifestEntry>& info)
{
    std::string name = info.param.path;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

// The manifest is loaded when the suite is registered, before any test runs. A missing file yields
// no cases here, which SampleManifest.IsFound reports.
INSTANTIATE_TEST_SUITE_P(Manifest, SampleFile, testing::ValuesIn(loadManifest()), testName);

// What file_order_manifest.txt says a paletted sample holds.
struct HeldIndices {
    int width = 0;
    int height = 0;
    int tableLength = 0;
    uint64_t tableHash = 0;
    uint64_t indexHash = 0;
    int highestIndex = 0;
};

const std::map<std::string, HeldIndices>& heldIndices()
{
    // The lambda runs once, on the first call, and later calls reuse the parsed map.
    static const std::map<std::string, HeldIndices> entries = [] {
        std::map<std::string, HeldIndices> read;
        std::ifstream in(std::string(QUILLFERN_TEST_DATA_DIR) + "/file_order_manifest.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream fields(line);
            std::string path, tableHash, indexHash;
            HeldIndices held;
            fields >> path >> held.width >> held.height >> held.tableLength >> tableHash >> indexHash >>
                held.highestIndex;
            held.tableHash = std::stoull(tableHash, nullptr, 16);
            held.indexHash = std::stoull(indexHash, nullptr, 16);
            read[path] = held;
        }
        return read;
    }();
    return entries;
}

// Hashes the first entries of the palette as red, green, blue triples, the same way the manifest
// hashed the file's table.
uint64_t tableHash(const IndexedImage& image, int entries)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < entries; ++i) {
        const RgbColor colour = image.palette[size_t(i)];
        bytes.insert(bytes.end(), {colour.red, colour.green, colour.blue});
    }
    return fnv1a(bytes);
}

FileOrderLoad keepSampleOrder(IndexedImage& image, const std::string& relative)
{
    const FileRead file = readWholeFile(samplePath(relative), FileRead::noLimit);
    // A file that cannot be read maps to a failed load with CannotOpen, matching what the ordinary
    // readers report.
    if (!file.ok())
        return failedFileOrderLoad(ImageFileResult::CannotOpen);
    const std::span<const uint8_t> bytes(file.bytes);
    switch (sampleFormat(relative)) {
    case SampleFormat::Bmp: return ReadBmpKeepingColourOrder(image, bytes, sampleColours, sampleSize, sampleSize);
    case SampleFormat::Pcx: return ReadPcxKeepingColourOrder(image, bytes, sampleColours, sampleSize, sampleSize);
    case SampleFormat::Gif: return ReadGifKeepingColourOrder(image, bytes, sampleColours, sampleSize, sampleSize);
    case SampleFormat::Png: break;
    }
    return ReadPngKeepingColourOrder(image, bytes, sampleColours, sampleSize, sampleSize);
}

class SampleFileKeepingOrder : public testing::TestWithParam<ManifestEntry> {};

TEST_P(SampleFileKeepingOrder, KeepsTheIndicesAndTableTheFileHolds)
{
    const ManifestEntry& sample = GetParam();
    IndexedImage image;
    const FileOrderLoad load = keepSampleOrder(image, sample.path);
    // Damage and size are refused as by the ordinary read; a file that reads is judged
    // by its table alone, so too many colours is no reason here.
    const int expectedFileResult = sample.result == int(ImageFileResult::TooManyColors) ? 0 : sample.result;
    // 0 is the int value expected for Ok when the manifest records TooManyColors.
    ASSERT_EQ(int(load.fileResult), expectedFileResult);
    if (load.fileResult != ImageFileResult::Ok)
        return;
    const auto held = heldIndices().find(sample.path);
    // A sample that reads but is absent from file_order_manifest.txt must be refused as not
    // paletted, with a reason given.
    if (held == heldIndices().end()) {
        EXPECT_EQ(load.order, ColourOrderResult::NotPaletted);
        EXPECT_FALSE(load.reason.empty());
        return;
    }
    const HeldIndices& expected = held->second;
    ASSERT_EQ(load.order, ColourOrderResult::Kept) << load.reason;
    EXPECT_EQ(image.width, expected.width);
    EXPECT_EQ(image.height, expected.height);
    EXPECT_EQ(load.highestIndex, expected.highestIndex);
    EXPECT_EQ(fnv1a(image.pixels), expected.indexHash) << "indices differ from the file's";
    EXPECT_EQ(tableHash(image, expected.tableLength), expected.tableHash) << "table differs from the file's";
    // For example, a 16-entry table with highest index 20 gives 21 colours, and entries 16 to 20
    // must then be black.
    EXPECT_EQ(image.colorCount, std::max(std::min(expected.tableLength, sampleColours), expected.highestIndex + 1));
    for (int i = expected.tableLength; i < image.colorCount; ++i)
        EXPECT_EQ(image.palette[size_t(i)], RgbColor(0, 0, 0)) << "entry " << i << " past the file's table";
    // The kept indices and table must still show each pixel in Pillow's colour.
    EXPECT_EQ(colourHash(image, sample.channelMask), sample.colourHash) << "a pixel shows another colour than Pillow's";
}

INSTANTIATE_TEST_SUITE_P(Manifest, SampleFileKeepingOrder, testing::ValuesIn(loadManifest()), testName);

// Red, green, blue of every pixel of a picture read with all its colours.
uint64_t colourHash(const RgbaImage& picture, RgbColor mask)
{
    std::vector<uint8_t> bytes;
    for (const RgbaPixel& pixel : picture.pixels)
        bytes.insert(bytes.end(), {uint8_t(pixel.red & mask.red), uint8_t(pixel.green & mask.green),
                                   uint8_t(pixel.blue & mask.blue)});
    return fnv1a(bytes);
}

// Takes no colour limit, only the size limit, and reads from the whole file's bytes.
ImageFileResult readSampleRgba(RgbaImage& picture, const std::string& relative)
{
    const FileRead file = readWholeFile(samplePath(relative), FileRead::noLimit);
    if (!file.ok())
        return ImageFileResult::CannotOpen;
    const std::span<const uint8_t> bytes(file.bytes);
    switch (sampleFormat(relative)) {
    case SampleFormat::Bmp: return ReadBmpRgba(picture, bytes, sampleSize, sampleSize);
    case SampleFormat::Pcx: return ReadPcxRgba(picture, bytes, sampleSize, sampleSize);
    case SampleFormat::Gif: return ReadGifRgba(picture, bytes, sampleSize, sampleSize);
    case SampleFormat::Png: break;
    }
    return ReadPngRgba(picture, bytes, sampleSize, sampleSize);
}

class SampleFileWithAllColours : public testing::TestWithParam<ManifestEntry> {};

TEST_P(SampleFileWithAllColours, ShowsEveryPixelInPillowsColourAndTheTransparentOnesClear)
{
    const ManifestEntry& expected = GetParam();
    RgbaImage picture;
    const ImageFileResult result = readSampleRgba(picture, expected.path);
    // No colour limit here: what has too many colours for an ordinary read reads whole.
    const int expectedResult = expected.result == int(ImageFileResult::TooManyColors) ? 0 : expected.result;
    ASSERT_EQ(int(result), expectedResult);
    if (result != ImageFileResult::Ok)
        return;
    ASSERT_EQ(picture.width, expected.width);
    ASSERT_EQ(picture.height, expected.height);
    EXPECT_EQ(colourHash(picture, expected.channelMask), expected.colourHash) << "colours per pixel differ";
    if (!expected.hasTransparent)
        return;
    // A file's transparent colour or index: its pixels, all of one colour, are clear.
    // (Another index may hold the same colour opaque, and Pillow names a grey file's
    // raw sample, so only pixels showing that very colour must include clear ones.)
    std::vector<RgbColor> clearColours;
    bool transparentShown = false;
    for (const RgbaPixel& pixel : picture.pixels) {
        const RgbColor colour(pixel.red, pixel.green, pixel.blue);
        if (pixel.alpha == 0 && std::find(clearColours.begin(), clearColours.end(), colour) == clearColours.end())
            clearColours.push_back(colour);
        transparentShown = transparentShown || colour == expected.transparent;
    }
    // At most one colour may be clear, and when the transparent colour appears at all, it must be
    // that one.
    EXPECT_LE(clearColours.size(), 1u);
    if (transparentShown) {
        EXPECT_EQ(clearColours, std::vector<RgbColor>{expected.transparent});
    }
}

INSTANTIATE_TEST_SUITE_P(Manifest, SampleFileWithAllColours, testing::ValuesIn(loadManifest()), testName);

TEST(SampleFileAlpha, AnAlphaChannelIsKeptAndAFileWithoutOneIsOpaque)
{
    RgbaImage picture;
    ASSERT_EQ(readSampleRgba(picture, "generated/png/pil_rgba_alpha0.png"), ImageFileResult::Ok);
    for (const RgbaPixel& pixel : picture.pixels)
        ASSERT_EQ(pixel.alpha, (pixel.red == 255 && pixel.green == 0 && pixel.blue == 0) ? 0 : 255);
    // A 32-bit file whose fourth byte is 0 everywhere was written without alpha.
    for (const char* opaque : {"generated/bmp/im_argb32.bmp", "corpus/bmp/g/rgb32.bmp", "generated/pcx/im_rgb.pcx"}) {
        ASSERT_EQ(readSampleRgba(picture, opaque), ImageFileResult::Ok) << opaque;
        EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(),
                                [](const RgbaPixel& pixel) { return pixel.alpha == 255; }))
            << opaque;
    }
}

TEST(SampleFileAlpha, TheDispatchPicksTheReaderByNameAndKeepsTheSizeLimits)
{
    RgbaImage picture;
    // The sample reads within a 23-pixel width but not a 22-pixel one, so it is 23 wide and at
    // most 13 high.
    EXPECT_EQ(LoadRgbaImageFile(picture, samplePath("generated/png/im_rgb24.png"), 23, 13), ImageFileResult::Ok);
    EXPECT_EQ(LoadRgbaImageFile(picture, samplePath("generated/png/im_rgb24.png"), 22, 13),
              ImageFileResult::TooLarge);
    EXPECT_EQ(LoadRgbaImageFile(picture, samplePath("generated/png/missing.png"), 64, 64),
              ImageFileResult::CannotOpen);
    // A text file is not an image, and the failed load leaves the picture with no pixels.
    EXPECT_EQ(LoadRgbaImageFile(picture, samplePath("manifest.txt"), 64, 64), ImageFileResult::NotAnImage);
    EXPECT_TRUE(picture.pixels.empty());
}

TEST(SampleManifest, IsFound)
{
    // Catches an empty parameter list, which would otherwise make the manifest suites run no cases
    // and pass silently.
    EXPECT_FALSE(loadManifest().empty()) << "tests/data/manifest.txt is missing";
    EXPECT_FALSE(heldIndices().empty()) << "tests/data/file_order_manifest.txt is missing";
}

} // namespace
