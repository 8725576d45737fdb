/*
 * Tests PortraitSet against a synthetic ROM. It checks loading pictures, palette indexes and
 * palettes with and without a copier header, and where each tile of the 800-byte block lands in
 * the 5 x 5 grid, both ways. Saving writes only the set's own areas. Other tests cover clamping
 * palette indexes, editing operations, importing pictures, and the raw .bin/.pal export and import
 * with its refusals. The fixture holds the sample data, an image built from it, a set and a
 * temporary folder; loadSample writes the sample and loads it into the set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "rom/exchange/export_pictures.h"
#include "rom/monster_test_support.h"
#include "rom/portraits/portrait_set.h"
#include "rom/snes_color.h"
#include "rom/tile_codec.h"
#include "support/file_bytes.h"
#include "support/portrait_rom_data.h"
#include "support/temp_dir.h"

namespace {

class PortraitRomTest : public testing::Test {
protected:
    // Builds the image from the given data, with or without the 512-byte copier header.
    void writeRom(const PortraitRomData& rom, bool headered = true)
    {
        RomBuilder builder;
        rom.writeInto(builder);
        image = builder.image(headered);
    }
    void loadSample()
    {
        writeRom(data);
        ASSERT_TRUE(set->load(image));
    }
    // Sixteen colours as SNES words, low byte then high, giving the 32 bytes an exported .pal
    // holds.
    static std::vector<uint8_t> bytesOf(const std::array<RgbColor, 16>& colours)
    {
        std::vector<uint8_t> bytes;
        for (const RgbColor& c : colours) {
            const SnesWordBytes word = rgbToSnes(c);
            bytes.push_back(word.low);
            bytes.push_back(word.high);
        }
        return bytes;
    }

    TempDir dir;
    RomImage image;
    PortraitRomData data = PortraitRomData::sample();
    std::unique_ptr<PortraitSet> set = std::make_unique<PortraitSet>();
};

class PortraitLoad : public PortraitRomTest, public testing::WithParamInterface<bool> {};

TEST_P(PortraitLoad, GivesExactlyWhatTheBuilderPlaced)
{
    writeRom(data, GetParam());
    ASSERT_TRUE(set->load(image));
    for (int k = 0; k < PortraitSet::portraitCount; ++k) {
        SCOPED_TRACE("portrait " + std::to_string(k));
        const Portrait& p = set->portrait(k);
        EXPECT_EQ(p.paletteIndex, data.paletteIndices[size_t(k)]);
        EXPECT_EQ(p.image.width, 40);
        EXPECT_EQ(p.image.pixels, data.pictures[size_t(k)]);
        // Encoding the loaded picture must give back the block the builder stored, byte for byte.
        const auto block = set->encode(k);
        EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.end()), PortraitRomData::tileBlock(data.pictures[size_t(k)]));
        // picture() joins the pixels with the palette chosen by the portrait's palette index.
        const IndexedImage shown = set->picture(k);
        EXPECT_EQ(shown.pixels, data.pictures[size_t(k)]);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(shown.palette[size_t(i)], data.palettes[p.paletteIndex][size_t(i)]) << "colour " << i;
    }
    EXPECT_EQ(set->palettes, data.palettes);
}

INSTANTIATE_TEST_SUITE_P(CopierHeader, PortraitLoad, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Headered") : std::string("Unheadered"); });

// Where tile t of a stored block shows in the 5 x 5 grid of the picture.
struct TilePlace {
    // Index of the 32-byte tile in the stored block.
    int tile;
    int column;
    int row;
};

TEST_F(PortraitRomTest, TilesOfTheBlockLandInTheirGridPlacesBothWays)
{
    // From the table: tiles 0-3 fill row 0, 4-7 row 2, 8-12 column 4 top to bottom, 13-15 the
    // start of row 4, 16-19 row 1, 20-23 row 3, and 24 sits at column 3, row 4.
    const TilePlace places[] = {{0, 0, 0},  {3, 3, 0},  {4, 0, 2},  {7, 3, 2},  {8, 4, 0},  {9, 4, 1},
                                {12, 4, 4}, {13, 0, 4}, {15, 2, 4}, {16, 0, 1}, {19, 3, 1}, {20, 0, 3},
                                {23, 3, 3}, {24, 3, 4}};
    // 25 tiles of 32 bytes; tiles not in the table stay zero.
    std::vector<uint8_t> block(800, 0);
    for (const TilePlace& place : places) {
        uint8_t uniform[64];
        // Colour 1 + tile % 15 is never 0, so a filled tile can't be mistaken for an empty one.
        std::fill(std::begin(uniform), std::end(uniform), uint8_t(1 + place.tile % 15));
        encodeTilePixels(uniform, block.data() + place.tile * 32, 16);
    }
    loadSample();
    set->decode(2, block.data());
    for (const TilePlace& place : places) {
        // Samples one pixel inside the tile's 8 x 8 cell, at (3, 5) within it.
        EXPECT_EQ(set->portrait(2).image.pixel(place.column * 8 + 3, place.row * 8 + 5), 1 + place.tile % 15)
            << "tile " << place.tile;
    }

    // And back: a picture with one colour per grid place encodes into the same block.
    set->clearImage(3);
    for (const TilePlace& place : places)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                set->portrait(3).image.setPixel(place.column * 8 + x, place.row * 8 + y, uint8_t(1 + place.tile % 15));
    const auto& encoded = set->encode(3);
    EXPECT_EQ(std::vector<uint8_t>(encoded.begin(), encoded.end()), block);
}

// Loading and then saving an unchanged set must give a byte-identical file.
TEST_F(PortraitRomTest, SavingAnUnchangedSetChangesNoByte)
{
    loadSample();
    const std::vector<uint8_t> before = image.fileBytes();
    const OperationResult result = set->save(image);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(image.fileBytes(), before);
}

TEST_F(PortraitRomTest, SaveWritesItsAreasOnlyAndLeavesTheTwoForeignBytes)
{
    loadSample();
    const std::vector<uint8_t> before = image.fileBytes();
    set->setPaletteIndex(18, 4);
    set->setPaletteIndex(0, 7);
    set->palette(4)[9] = RgbColor(200, 16, 8);
    set->portrait(5).image.setPixel(39, 39, 11);
    ASSERT_TRUE(set->save(image).ok);
    const std::vector<uint8_t> after = image.fileBytes();

    const struct {
        uint32_t begin, end;
    } written[] = {{0x2D1D00, 0x2D1D00 + 19 * 800}, {0x2D5860, 0x2D5860 + 608}, {0x036F00, 0x036F12}, {0x036F14, 0x036F15}};
    for (size_t i = 0; i < before.size(); ++i) {
        // File position minus the 512 header bytes gives the ROM offset.
        const int64_t rom = int64_t(i) - 512;
        const bool inside = std::any_of(std::begin(written), std::end(written),
                                        [rom](const auto& r) { return rom >= r.begin && rom < r.end; });
        if (!inside) {
            ASSERT_EQ(after[i], before[i]) << "file byte " << i;
        }
    }
    // The two bytes between the index runs keep the builder's markers.
    EXPECT_EQ(after[512 + 0x036F12], data.markers[0]);
    EXPECT_EQ(after[512 + 0x036F13], data.markers[1]);
    // Portrait 18's index is the one stored after the gap.
    EXPECT_EQ(after[512 + 0x036F14], 4);
    EXPECT_EQ(after[512 + 0x036F00], 7);

    // A fresh set loaded from the saved image sees every edit.
    PortraitSet reloaded;
    ASSERT_TRUE(reloaded.load(image));
    EXPECT_EQ(reloaded.portrait(18).paletteIndex, 4);
    EXPECT_EQ(reloaded.palette(4)[9], RgbColor(200, 16, 8));
    EXPECT_EQ(reloaded.portrait(5).image.pixels, set->portrait(5).image.pixels);
    EXPECT_EQ(reloaded.picture(18).palette[9], RgbColor(200, 16, 8));
}

// Bit 15 of a stored colour word is ignored on load, and the save writes it cleared.
TEST_F(PortraitRomTest, ColourWordBitFifteenIsWrittenAsZero)
{
    RomBuilder builder;
    data.writeInto(builder);
    // Sets the top bit of the first colour word's high byte.
    builder.putByte(0x2D5860 + 1, uint8_t(builder.byteAt(0x2D5860 + 1) | 0x80));
    image = builder.image(true);
    ASSERT_TRUE(set->load(image));
    ASSERT_TRUE(set->save(image).ok);
    const std::vector<uint8_t> file = image.fileBytes();
    EXPECT_EQ(file[512 + 0x2D5860 + 1], builder.byteAt(0x2D5860 + 1) & 0x7F);
}

TEST_F(PortraitRomTest, RefusalsLeaveTheFileAsItWas)
{
    loadSample();
    RomImage empty;
    // Saving into an empty image fails with this message and leaves the image empty.
    EXPECT_EQ(set->save(empty).message, "Error saving portrait data");
    EXPECT_EQ(empty.size(), 0);

    std::vector<uint8_t> file = image.fileBytes();
    file.resize(512 + 0x2D5860 + 607); // one byte short of the palettes
    image = RomImage(file, image.copierHeader());
    PortraitSet other;
    // The truncated file can't be loaded, and the save below refuses it without touching a byte.
    EXPECT_FALSE(other.load(image));
    const OperationResult result = set->save(image);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Error saving portrait data");
    EXPECT_EQ(image.fileBytes(), file);
}

// A file one byte short of the end of the picture area is refused, and the loaded portraits stay.
TEST_F(PortraitRomTest, ShortFileLeavesALoadedSetAsItWas)
{
    loadSample();
    std::vector<uint8_t> file = image.fileBytes();
    file.resize(512 + 0x2D1D00 + 19 * 800 - 1);
    EXPECT_FALSE(set->load(RomImage(file, true)));
    EXPECT_EQ(set->portrait(18).image.pixels, data.pictures[18]);
    EXPECT_FALSE(set->load(RomImage()));
}

// Indexes past the last of the 19 palettes are clamped to 18, including 0xFF.
TEST_F(PortraitRomTest, PaletteIndexPastTheLastPaletteIsClamped)
{
    data.paletteIndices[3] = 40;
    data.paletteIndices[18] = 0xFF;
    writeRom(data);
    ASSERT_TRUE(set->load(image));
    EXPECT_EQ(set->portrait(3).paletteIndex, 18);
    EXPECT_EQ(set->portrait(18).paletteIndex, 18);
    // The picture of the clamped portrait is drawn with palette 18.
    EXPECT_EQ(set->picture(3).palette[5], data.palettes[18][5]);
}

TEST_F(PortraitRomTest, AColourChangeShowsInEveryPortraitUsingThatPalette)
{
    loadSample();
    ASSERT_EQ(set->portrait(3).paletteIndex, 3);
    ASSERT_EQ(set->portrait(15).paletteIndex, 3);
    // Written straight into the table: nothing else is called, and every portrait
    // drawn with the palette shows it.
    set->palette(3)[6] = RgbColor(8, 8, 8);
    EXPECT_EQ(set->picture(3).palette[6], RgbColor(8, 8, 8));
    EXPECT_EQ(set->picture(15).palette[6], RgbColor(8, 8, 8));
    // Portrait 4 uses another palette and doesn't show the change.
    EXPECT_NE(set->picture(4).palette[6], RgbColor(8, 8, 8));
    // The free function portraitPicture reads the same table.
    EXPECT_EQ(portraitPicture(*set, 15).palette[6], RgbColor(8, 8, 8));
}

TEST_F(PortraitRomTest, EditingOperations)
{
    loadSample();
    const auto palette5 = set->palette(5);

    // clearImage zeroes every pixel but leaves the palette alone.
    set->clearImage(5);
    EXPECT_TRUE(std::all_of(set->portrait(5).image.pixels.begin(), set->portrait(5).image.pixels.end(),
                            [](uint8_t p) { return p == 0; }));
    EXPECT_EQ(set->palette(5), palette5);

    // copyFrom copies portrait 7's pixels and palette into portrait 5 and leaves portrait 7 as it
    // was.
    set->copyFrom(5, 7);
    EXPECT_EQ(set->portrait(5).image.pixels, data.pictures[7]);
    EXPECT_EQ(set->palette(5), data.palettes[7]);
    EXPECT_EQ(set->palette(7), data.palettes[7]);
    EXPECT_EQ(set->picture(5).palette[3], data.palettes[7][3]);

    // A horizontal flip moves pixel (39, 0), index 39, to (0, 0). The vertical flip after it
    // brings the original (39, 39), index 39 * 40 + 39.
    set->flip(6, FlipDirection::Horizontal);
    EXPECT_EQ(set->portrait(6).image.pixel(0, 0), data.pictures[6][39]);
    set->flip(6, FlipDirection::Vertical);
    EXPECT_EQ(set->portrait(6).image.pixel(0, 0), data.pictures[6][39 * 40 + 39]);

    const uint8_t before = set->portrait(8).image.pixel(0, 0);
    // Swaps colours 0 and 4 and remaps pixels 0 and 4 the other way, so the portrait looks
    // unchanged.
    set->setTransparentColour(8, 4);
    EXPECT_EQ(set->palette(8)[0], data.palettes[8][4]);
    EXPECT_EQ(set->palette(8)[4], data.palettes[8][0]);
    EXPECT_EQ(set->portrait(8).image.pixel(0, 0), before == 0 ? 4 : before == 4 ? 0 : before);

    // 30 is past the last palette and is clamped to 18.
    set->setPaletteIndex(9, 30);
    EXPECT_EQ(set->portrait(9).paletteIndex, 18);
}

// A 30 x 20 picture goes into the top-left of the 40 x 40 portrait, and the rest reads 0. All 16
// palette entries are copied, even past the picture's colour count.
TEST_F(PortraitRomTest, ImportTakesPixelsAndAllSixteenColours)
{
    loadSample();
    IndexedImage picture;
    ASSERT_TRUE(picture.Create(30, 20));
    picture.FindOrAddColor(RgbColor(16, 32, 48));
    picture.FindOrAddColor(RgbColor(64, 80, 96));
    picture.palette[15] = RgbColor(248, 248, 248); // beyond its colours, still copied
    for (int x = 0; x < 30; ++x)
        picture.setPixel(x, 19, uint8_t(1 + x % 2));
    ASSERT_TRUE(set->importImage(2, picture));
    EXPECT_EQ(set->portrait(2).image.pixel(1, 19), 2);
    EXPECT_EQ(set->portrait(2).image.pixel(35, 35), 0);
    EXPECT_EQ(set->palette(2)[2], RgbColor(64, 80, 96));
    EXPECT_EQ(set->palette(2)[15], RgbColor(248, 248, 248));
    EXPECT_EQ(set->picture(2).palette[15], RgbColor(248, 248, 248));

    // A picture wider than 40 is refused, and the portrait keeps what the earlier import gave it.
    IndexedImage tooBig;
    tooBig.Create(41, 40);
    EXPECT_FALSE(set->importImage(2, tooBig));
    EXPECT_EQ(set->portrait(2).image.pixel(1, 19), 2);
}

// The raw pair: export writes both files, import reads them back.
struct RawImportCase {
    // Test name suffix.
    const char* name;
    const char* binName;      // file the import is given
    const char* writtenBin;   // file the export wrote (nullptr: none)
    const char* writtenPal;   // palette file left beside it (nullptr: none)
    size_t binSize;           // bytes kept of the exported .bin
    // Whether the import should succeed.
    bool expectOk;
    bool expectPalette;       // palette taken from the .pal
    bool readOnly = false;    // both files without write permission
};

class PortraitRaw : public PortraitRomTest, public testing::WithParamInterface<RawImportCase> {};

// Exports portrait 4 as a raw pair, deletes both files, rewrites only what the case asks for, then
// imports into portrait 10.
TEST_P(PortraitRaw, ImportReadsThePairWrittenByExport)
{
    const RawImportCase& c = GetParam();
    loadSample();
    // Portrait 4's picture and palette 4's colours go into the files.
    const std::string exported = dir.file("export.bin");
    ASSERT_TRUE(set->exportRaw(4, exported).ok);
    const std::vector<uint8_t> bin = readFileBytes(exported);
    const std::vector<uint8_t> pal = readFileBytes(dir.file("export.pal"));
    ASSERT_EQ(bin, PortraitRomData::tileBlock(data.pictures[4]));
    ASSERT_EQ(pal, bytesOf(data.palettes[4]));
    // Removed so that only the files the case writes exist in the folder.
    std::filesystem::remove(exported);
    std::filesystem::remove(dir.file("export.pal"));
    if (c.writtenBin) {
        // Keeps just the first binSize bytes of the exported tiles.
        ASSERT_TRUE(writeFileBytes(dir.file(c.writtenBin), std::vector<uint8_t>(bin.begin(), bin.begin() + ptrdiff_t(c.binSize))));
    }
    if (c.writtenPal) {
        ASSERT_TRUE(writeFileBytes(dir.file(c.writtenPal), pal));
    }
    if (c.readOnly) {
        // Both files become read-only; the import only reads them, so it still succeeds.
        std::filesystem::permissions(dir.file(c.writtenBin), std::filesystem::perms::owner_read);
        std::filesystem::permissions(dir.file(c.writtenPal), std::filesystem::perms::owner_read);
    }

    // Kept to show a failed import changes nothing.
    const auto paletteBefore = set->palette(set->portrait(10).paletteIndex);
    const std::vector<uint8_t> pixelsBefore = set->portrait(10).image.pixels;
    const OperationResult result = set->importRaw(10, dir.file(c.binName));
    EXPECT_EQ(result.ok, c.expectOk);
    if (!c.expectOk) {
        const std::string bin = dir.file(c.binName);
        // A short .bin names its size against the 800 tiles need; a missing one gives the system's
        // open error.
        EXPECT_EQ(result.message, c.writtenBin ? bin + " holds " + std::to_string(c.binSize) +
                                                     " bytes; a portrait's tiles take 800. Nothing was imported."
                                               : "Error opening file " + bin + ": No such file or directory");
        EXPECT_EQ(set->portrait(10).image.pixels, pixelsBefore);
        EXPECT_EQ(set->palette(set->portrait(10).paletteIndex), paletteBefore);
        return;
    }
    EXPECT_EQ(set->portrait(10).image.pixels, data.pictures[4]);
    // Without a .pal, the portrait's palette stays as it was.
    EXPECT_EQ(set->palette(set->portrait(10).paletteIndex), c.expectPalette ? data.palettes[4] : paletteBefore);
    // picture() shows whatever palette the import left.
    EXPECT_EQ(set->picture(10).palette[7], set->palette(set->portrait(10).paletteIndex)[7]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PortraitRaw,
    testing::Values(RawImportCase{"Pair", "face.bin", "face.bin", "face.pal", 800, true, true},
                    RawImportCase{"UpperCaseBinLowerCasePal", "FACE.BIN", "FACE.BIN", "FACE.pal", 800, true, true},
                    RawImportCase{"MissingPalKeepsThePalette", "face.bin", "face.bin", nullptr, 800, true, false},
                    RawImportCase{"MissingBin", "face.bin", nullptr, "face.pal", 800, false, false},
                    RawImportCase{"ShortBin", "face.bin", "face.bin", "face.pal", 799, false, false},
                    RawImportCase{"ReadOnlyPair", "face.bin", "face.bin", "face.pal", 800, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A pair of the wrong size is not a portrait: neither the first 800 bytes of a larger
// file (the ROM itself, say) nor the first colours of a longer or shorter .pal are
// taken. Each refusal says both sizes, and nothing changes.
TEST_F(PortraitRomTest, RawImportRefusesAPairOfTheWrongSizeNamingBothSizes)
{
    loadSample();
    const std::string bin = dir.file("face.bin");
    const std::string pal = dir.file("face.pal");
    const struct {
        const char* name;
        size_t binSize;
        long palSize; // -1: a folder of that name
        std::string message;
    } cases[] = {
        {"one byte over", 801, 32, bin + " holds 801 bytes; a portrait's tiles take 800. Nothing was imported."},
        {"a mebibyte", 1 << 20, 32, bin + " holds 1048576 bytes; a portrait's tiles take 800. Nothing was imported."},
        {"the ROM", 4 << 20, 32, bin + " holds 4194304 bytes; a portrait's tiles take 800. Nothing was imported."},
        {"empty palette", 800, 0, pal + " holds 0 bytes; 16 colour words take 32. Nothing was imported."},
        {"half a palette", 800, 16, pal + " holds 16 bytes; 16 colour words take 32. Nothing was imported."},
        {"a byte short", 800, 31, pal + " holds 31 bytes; 16 colour words take 32. Nothing was imported."},
        {"a byte over", 800, 33, pal + " holds 33 bytes; 16 colour words take 32. Nothing was imported."},
        {"a folder", 800, -1, pal + " is a folder; 16 colour words take 32. Nothing was imported."},
    };
    const auto paletteBefore = set->palette(set->portrait(10).paletteIndex);
    const std::vector<uint8_t> pixelsBefore = set->portrait(10).image.pixels;
    for (const auto& c : cases) {
        // Clears the .pal left by the previous case, whether file or folder.
        std::filesystem::remove_all(pal);
        // Filler bytes; the check on size must refuse before any content matters.
        ASSERT_TRUE(writeFileBytes(bin, std::vector<uint8_t>(c.binSize, 0x11)));
        if (c.palSize < 0)
            std::filesystem::create_directory(pal);
        else
            ASSERT_TRUE(writeFileBytes(pal, std::vector<uint8_t>(size_t(c.palSize), 0x22)));
        // Every case must fail, name both sizes in its message, and change nothing.
        const OperationResult result = set->importRaw(10, bin);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(set->portrait(10).image.pixels, pixelsBefore) << c.name;
        EXPECT_EQ(set->palette(set->portrait(10).paletteIndex), paletteBefore) << c.name;
    }
}

TEST_F(PortraitRomTest, ExportNamesThePaletteFileAfterTheTileFile)
{
    loadSample();
    // The palette file takes the tile file's name with .pal in place of its extension, whatever
    // the case: "Locke.BIN" gives "Locke.pal". A name without an extension gets .pal appended.
    ASSERT_TRUE(set->exportRaw(1, dir.file("Locke.BIN")).ok);
    EXPECT_TRUE(std::filesystem::exists(dir.file("Locke.pal")));
    EXPECT_EQ(PortraitSet::paletteFileName("ab"), "ab.pal");
    EXPECT_EQ(PortraitSet::paletteFileName("x.bin"), "x.pal");

    // A folder that doesn't exist gives the system's write error with the full path.
    const OperationResult result = set->exportRaw(1, dir.file("no-such-folder/face.bin"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Error writing " + dir.file("no-such-folder/face.bin") + ": No such file or directory");
}

TEST_F(PortraitRomTest, PortraitPictureCarriesPixelsAndColours)
{
    loadSample();
    // Pixels and palette come from the sample's pictures and the palette at its stored index.
    const IndexedImage picture = portraitPicture(*set, 12);
    EXPECT_EQ(picture.width, 40);
    EXPECT_EQ(picture.height, 40);
    EXPECT_EQ(picture.colorCount, 16);
    EXPECT_EQ(picture.pixels, data.pictures[12]);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(picture.palette[size_t(i)], data.palettes[data.paletteIndices[12]][size_t(i)]);
}

} // namespace
