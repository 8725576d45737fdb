/*
 * Tests for CharacterSpriteSet on synthetic ROM data; each parameterised test runs once without
 * and once with a 512-byte header, and filePos shifts offsets to match. A character's frames are
 * built from a shared tile pool, so an edit to a tile shows in every frame that names it. Save
 * must write only what changed, and only the tiles some frame shows. The tests cover sheet export
 * and import, shared-tile conflicts, single-frame import, and the raw tile/palette pair. They also
 * cover character 18's fixed colours and the refusal of short images and of graphics outside the
 * block.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "rom/characters/character_sprite_set.h"
#include "rom/snes_color.h"
#include "rom/characters/sheet_tiles.h"
#include "rom/characters/sprite_sheet.h"
#include "support/character_rom_data.h"
#include "support/file_bytes.h"
#include "support/rom_builder.h"
#include "support/temp_dir.h"

namespace {

// The first tiles of a set as the ROM stores them, as many as `owner` owns (a
// character's pool runs on into the next set's tiles, which are not its own).
std::vector<uint8_t> ownTiles(const CharacterSpriteSet& set, int entry, int owner)
{
    // rawTiles returns the whole pool. Cutting it to owner's ownTiles times 32 bytes per tile lets
    // two characters be compared over the same length.
    std::vector<uint8_t> tiles = set.rawTiles(entry);
    tiles.resize(size_t(set.sprites[size_t(owner)].ownTiles) * 32);
    return tiles;
}

// A parameter of true builds the image with a 512-byte header in front of the ROM.
class CharacterSprites : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // Seed 42 fixes the synthetic tiles and palettes. Character 3 gets an out-of-range palette
        // choice, and character 18, the fixed-colour one, gets a normal choice of 4.
        content = CharacterRomData::make(42);
        content.paletteChoice[3] = 9;     // not a field-sprite palette: read as 0
        content.paletteChoice[18] = 4;
        content.placeInto(rom);
        // Bytes of a tile that no frame shows, which the save must leave alone.
        rom.putBytes(0x150000 + uint32_t(content.graphicsOffset[5]) + 160 * 32, std::vector<uint8_t>(32, 0x5A));
        image = rom.image(GetParam());
        ASSERT_TRUE(set.load(image));
    }

    // Converts a ROM offset to the matching position in the file bytes for the current parameter.
    uint32_t filePos(uint32_t romOffset) const { return romOffset + (GetParam() ? 512 : 0); }

    RomBuilder rom;
    CharacterRomData content;
    RomImage image;
    CharacterSpriteSet set;
};

TEST_P(CharacterSprites, LoadBuildsEveryFrameFromTheSharedTiles)
{
    // Checks three characters times three frames, pixel by pixel, against the builder's own frame
    // layout.
    for (int c : {0, 7, 21}) {
        for (int f : {0, 13, 39}) {
            const IndexedImage& frame = set.picture(c, f);
            ASSERT_EQ(frame.width, 16);
            ASSERT_EQ(frame.height, 24);
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(frame.pixel(x, y), content.framePixel(c, f, x, y)) << c << " " << f << " " << x << "," << y;
        }
    }
    EXPECT_EQ(set.sprites[7].paletteIndex, 7);
    EXPECT_EQ(set.picture(7, 0).palette[5], content.palettes[7][5]);
    EXPECT_EQ(set.sprites[3].paletteIndex, 0) << "a palette byte above 8 loads as 0";
}

TEST_P(CharacterSprites, CharacterEighteenAlwaysShowsItsFixedPalette)
{
    EXPECT_TRUE(set.sprites[18].hasFixedPalette);
    // Character 18's shown colours are fixed. Changing palettes[4][1] leaves its colour 1 at the
    // fixed value, and its transparent swap does not reorder palettes[4].
    EXPECT_EQ(set.picture(18, 0).palette[0], RgbColor(248, 40, 0));
    EXPECT_EQ(set.picture(18, 0).palette[15], RgbColor(144, 120, 80));
    set.palettes[4][1] = RgbColor(8, 8, 8);
    set.setTransparentColour(18, 3);
    EXPECT_EQ(set.picture(18, 0).palette[1], RgbColor(88, 16, 64));
    EXPECT_EQ(set.palettes[4][3], content.palettes[4][3]) << "the transparent swap leaves its palette alone";
}

TEST_P(CharacterSprites, APixelSetInOneFrameShowsInEveryFrameSharingTheTile)
{
    // Entries 0 and 150 name tile 0: frame 0's top-left tile is frame 25's top-left.
    set.setPixel(2, 0, 3, 4, 9);
    EXPECT_EQ(set.pixel(2, 0, 3, 4), 9);
    EXPECT_EQ(set.pixel(2, 25, 3, 4), 9);
    EXPECT_EQ(set.tilePixel(2, 0, 3, 4), 9);
}

TEST_P(CharacterSprites, ATileClearedPixelByPixelIsBlankInEveryFrameSharingIt)
{
    // Frame 0's top-left tile is frame 25's too; both show it non-blank at first.
    const auto tileIsBlank = [this](int frame) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (set.pixel(2, frame, x, y) != 0)
                    return false;
        return true;
    };
    // One pixel is painted first so the tile is non-blank whatever seed 42 drew there.
    set.setPixel(2, 0, 0, 0, 7);
    ASSERT_FALSE(tileIsBlank(0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            set.setPixel(2, 0, x, y, 0);
    EXPECT_TRUE(tileIsBlank(0));
    EXPECT_TRUE(tileIsBlank(25));
    // Pixel (8, 0) lies in the next tile, so clearing stays within one tile.
    EXPECT_EQ(set.pixel(2, 0, 8, 0), content.framePixel(2, 0, 8, 0)) << "the tile beside it stays";
}

TEST_P(CharacterSprites, ALoadOverAnEarlierOneLeavesNothingOfItsPictures)
{
    // Character 2's graphics move below the block: the same set loaded again must show
    // it blank, not the tiles of the first load.
    set.setPixel(2, 0, 3, 4, 9);
    // Rewriting this address byte moves character 2's graphics out of the block. The reload must
    // then give it blank tiles and frames and mark it not editable, rather than keep the earlier
    // edit.
    rom.putBytes(CharacterSpriteSet::addressBankOffset + 4, std::vector<uint8_t>{0x00});
    ASSERT_TRUE(set.load(rom.image(GetParam())));
    EXPECT_FALSE(set.sprites[2].graphicsInBlock);
    EXPECT_FALSE(set.editable(2));
    const std::vector<uint8_t> tiles = set.rawTiles(2);
    EXPECT_TRUE(std::all_of(tiles.begin(), tiles.end(), [](uint8_t p) { return p == 0; }));
    for (int f = 0; f < CharacterSprite::frameCount; ++f) {
        const IndexedImage frame = set.picture(2, f);
        ASSERT_TRUE(std::all_of(frame.pixels.begin(), frame.pixels.end(), [](uint8_t p) { return p == 0; }));
    }
    // Other characters still load their data normally.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(set.pixel(7, 13, x, y), content.framePixel(7, 13, x, y)) << x << "," << y;
}

TEST_P(CharacterSprites, SavingUneditedSpritesChangesNoByteButTheUnusablePaletteChoice)
{
    // The only byte save changes on an unedited set is character 3's choice, which loaded as 0
    // from 9. A second save must give the same bytes.
    std::vector<uint8_t> expected = image.fileBytes();
    expected[filePos(0x02CE2B + 3)] = 0; // choice 9 was read, and is written, as 0
    ASSERT_TRUE(set.save(image).ok);
    EXPECT_EQ(image.fileBytes(), expected);
    ASSERT_TRUE(set.save(image).ok);
    EXPECT_EQ(image.fileBytes(), expected);
}

TEST_P(CharacterSprites, SaveWritesEditsAndOnlyTheTilesSomeFrameShows)
{
    // Colour 15 is painted at pixel (0, 0) of frame 1, in the top-left tile of that frame.
    set.setPixel(5, 1, 0, 0, 15); // entry 6 names tile 6
    set.palettes[2][7] = RgbColor(16, 24, 32);
    set.palettes[20][1] = RgbColor(200, 8, 64);
    // -1 is passed as the third argument; the expectations below show character 6 receiving
    // character 1's shown tiles and its palette choice.
    set.copyFrom(6, 1, -1); // character 6 takes character 1's tiles and palette choice
    ASSERT_TRUE(set.save(image).ok);

    // The same edits applied to the builder's bytes.
    RomBuilder edited = rom;
    // tilePixels holds one byte per pixel, 64 per tile, so tile 6 starts at 6 * 64. In the ROM a
    // tile takes 32 bytes, so it is written at 6 * 32.
    content.tilePixels[5][6 * 64] = 15;
    edited.putTile(0x150000 + uint32_t(content.graphicsOffset[5] + 6 * 32), content.tilePixels[5].data() + 6 * 64, 16);
    // Each palette takes 16 two-byte colours (32 bytes); palette 2 colour 7 sits at 2 * 32 + 2 * 7
    // = 78.
    edited.putSnesColor(0x268000 + 2 * 32 + 2 * 7, RgbColor(16, 24, 32));
    edited.putSnesColor(0x2D6300 + 2 * 32 + 2 * 7, RgbColor(16, 24, 32)); // palettes 0-5 twice
    edited.putSnesColor(0x268000 + 20 * 32 + 2 * 1, RgbColor(200, 8, 64));
    edited.putByte(0x02CE2B + 6, 1);
    for (int t = 0; t < 150; ++t) // tiles 150-180 appear in no frame and keep their bytes
        edited.putTile(0x150000 + uint32_t(content.graphicsOffset[6] + 32 * t), content.tilePixels[1].data() + 64 * t, 16);
    edited.putByte(0x02CE2B + 3, 0); // the unusable choice 9 was read, and is written, as 0
    EXPECT_EQ(image.fileBytes(), edited.fileBytes(GetParam()));
    const std::vector<uint8_t> saved = image.fileBytes();
    // Checked again at the file position for the current header: the unshown tile 160 of character
    // 5 still holds 0x5A.
    EXPECT_EQ(saved[filePos(0x150000 + uint32_t(content.graphicsOffset[5]) + 160 * 32)], 0x5A);
}

TEST_P(CharacterSprites, ClearFlipAndTransparentSurviveTheNextRebuild)
{
    // A horizontal flip moves pixel (0, 0) to (15, 0). Saving and reloading into a fresh set shows
    // the flip was written into the tiles.
    set.flip(1, FlipDirection::Horizontal);
    const uint8_t mirrored = set.pixel(1, 0, 15, 0);
    EXPECT_EQ(mirrored, content.framePixel(1, 0, 0, 0));
    CharacterSpriteSet reloaded;
    ASSERT_TRUE(set.save(image).ok);
    ASSERT_TRUE(reloaded.load(image));
    EXPECT_EQ(reloaded.pixel(1, 0, 15, 0), mirrored);

    // After clearImage every frame of the character is blank.
    set.clearImage(8);
    for (int f = 0; f < CharacterSprite::frameCount; ++f)
        for (uint8_t p : set.picture(8, f).pixels)
            ASSERT_EQ(p, 0);

    const uint8_t before = set.pixel(9, 2, 1, 1);
    set.setTransparentColour(9, 5);
    // Setting colour 5 as transparent swaps numbers 0 and 5 in the pixels and leaves others alone:
    // 5 becomes 0, 0 becomes 5, 3 stays 3. The palette's entry 0 takes the old colour 5.
    const uint8_t expected = before == 5 ? 0 : before == 0 ? 5 : before;
    EXPECT_EQ(set.pixel(9, 2, 1, 1), expected);
    EXPECT_EQ(set.palettes[set.sprites[9].paletteIndex][0], content.palettes[set.sprites[9].paletteIndex][5]);
}

TEST_P(CharacterSprites, ASheetRoundTripsThroughImport)
{
    // A sheet is 128x128 with 16x24 frames, eight to a row. Frame 19 is at column 3, row 2, so its
    // pixel (5, 7) is at (53, 55).
    IndexedImage sheet = composeSpriteSheet(set, 4);
    ASSERT_EQ(sheet.width, 128);
    ASSERT_EQ(sheet.height, 128);
    EXPECT_EQ(sheet.colorCount, 16);
    EXPECT_EQ(sheet.pixel(16 * 3 + 5, 24 * 2 + 7), content.framePixel(4, 19, 5, 7));

    // Importing character 4's sheet into character 10 gives it the same 150 shown tiles and the
    // sheet's palette.
    set.importImage(10, sheet);
    for (int t = 0; t < 150; ++t)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(set.tilePixel(10, t, i % 8, i / 8), content.tilePixels[4][size_t(64 * t + i)]) << t;
    EXPECT_EQ(set.palettes[set.sprites[10].paletteIndex][3], sheet.palette[3]);
}

// The synthetic layout shows tile i mod 150 at entry i: frames 25-39 show the tiles of
// frames 0-14, so frame 30 is frame 5 drawn again. An edit of either copy must come
// through; two different edits of one tile are named, never taken silently.
struct SharedTileCase {
    const char* name;
    std::vector<std::pair<int, uint8_t>> framesPainted; // frame, colour of its top-left pixel
    uint8_t expectedPixel;                              // frame 5's (0, 0) after the import
    // Pairs of frames that show one tile but draw it differently, as sheetConflicts reports them.
    std::vector<std::vector<int>> expectedConflicts;
};

TEST_P(CharacterSprites, AnEditOfEitherFrameShowingATileIsKept)
{
    // When the two copies differ, frame 5's colour wins and the pair {5, 30} is reported. Where
    // only one copy changed, that edit is kept.
    const SharedTileCase cases[] = {
        {"OnlyTheLaterFrame", {{30, 9}}, 9, {}},
        {"OnlyTheEarlierFrame", {{5, 9}}, 9, {}},
        {"BothAlike", {{5, 9}, {30, 9}}, 9, {}},
        {"BothDifferently", {{5, 9}, {30, 11}}, 9, {{5, 30}}},
    };
    for (const SharedTileCase& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterSpriteSet edited;
        ASSERT_TRUE(edited.load(image));
        IndexedImage sheet = composeSpriteSheet(edited, 2);
        // Each painted colour must differ from the stored one so the edit can be told apart.
        const uint8_t stored = sheet.pixel(16 * 5, 0);
        for (const auto& [frame, colour] : c.framesPainted) {
            ASSERT_NE(colour, stored);
            // Frame f's top-left is at (16 * (f % 8), 24 * (f / 8)); frame 30 is at (96, 72).
            sheet.setPixel(16 * (frame % 8), 24 * (frame / 8), colour);
        }
        EXPECT_EQ(edited.sheetConflicts(2, sheet), c.expectedConflicts);
        edited.importImage(2, sheet);
        EXPECT_EQ(edited.pixel(2, 5, 0, 0), c.expectedPixel);
        EXPECT_EQ(edited.pixel(2, 30, 0, 0), c.expectedPixel) << "one tile, shown twice";
    }
}

TEST_P(CharacterSprites, ASheetOfFortyDifferentFramesNamesTheFramesThatCannotBeKept)
{
    IndexedImage sheet = composeSpriteSheet(set, 6);
    // Colours run 1-15 and never 0. Frame f + 25 differs from frame f at every pixel, since 25 mod
    // 15 is 10. So all 15 shared pairs conflict.
    for (int f = 0; f < CharacterSprite::frameCount; ++f)
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 16; ++x)
                sheet.setPixel(16 * (f % 8) + x, 24 * (f / 8) + y, uint8_t(1 + (f + x + y) % 15));
    const std::vector<std::vector<int>> conflicts = set.sheetConflicts(6, sheet);
    ASSERT_EQ(conflicts.size(), 15u) << "frames 25-39 against frames 0-14";
    EXPECT_EQ(conflicts.front(), (std::vector<int>{0, 25}));
    EXPECT_EQ(conflicts.back(), (std::vector<int>{14, 39}));
    // The message lists the first pairs and sums up the rest: six named, then "and 9 more".
    const std::string message = sheetConflictMessage(conflicts);
    EXPECT_NE(message.find("frames 0 and 25; 1 and 26"), std::string::npos) << message;
    EXPECT_NE(message.find("and 9 more"), std::string::npos) << message;
    EXPECT_TRUE(set.sheetConflicts(6, composeSpriteSheet(set, 6)).empty()) << "an exported sheet agrees";
}

TEST_P(CharacterSprites, ASmallSheetFillsTheMissingPixelsWithZero)
{
    // A 20x30 sheet covers all of frame 0 and only columns 0-3 of frame 1, which starts at x = 16.
    // It covers rows 0-5 of frame 8, whose top is sheet row 24.
    IndexedImage sheet;
    sheet.Create(20, 30);
    std::fill(sheet.pixels.begin(), sheet.pixels.end(), 7);
    set.importImage(0, sheet);
    const IndexedImage& frame0 = set.picture(0, 0);
    EXPECT_EQ(frame0.pixel(15, 23), 7);
    const IndexedImage& frame1 = set.picture(0, 1); // from x = 16: partly outside
    EXPECT_EQ(frame1.pixel(3, 0), 7);
    EXPECT_EQ(frame1.pixel(4, 0), 0);
    EXPECT_EQ(set.pixel(0, 8, 0, 5), 7); // sheet row 29
    EXPECT_EQ(set.pixel(0, 8, 0, 6), 0); // sheet row 30 is outside
}

// Character 18 is drawn with fixed colours; the palette entry its byte names belongs
// to other characters, so nothing done to 18 may change it or its choice.
TEST_P(CharacterSprites, TheFixedColourCharacterNeverChangesAPalette)
{
    // Character 18's palette choice names a palette other characters use, so it is recorded to
    // show that import and copy leave it unchanged.
    const auto palettesBefore = set.palettes;
    const uint8_t choiceBefore = set.sprites[18].paletteIndex;
    IndexedImage sheet;
    sheet.Create(128, 128);
    sheet.colorCount = 3;
    sheet.palette[1] = RgbColor(250, 42, 3);   // nearest fixed colour: 0 is transparent, so none of the
    sheet.palette[2] = RgbColor(130, 90, 210); // figure may land there; 11 is (128, 88, 216)
    sheet.setPixel(0, 0, 1);
    sheet.setPixel(1, 0, 2);
    set.importImage(18, sheet);
    EXPECT_EQ(set.palettes, palettesBefore);
    EXPECT_EQ(set.pixel(18, 0, 0, 0), 12) << "(160, 40, 32) is nearest to the red";
    EXPECT_EQ(set.pixel(18, 0, 1, 0), 11);
    EXPECT_EQ(set.pixel(18, 0, 2, 0), 0);

    // Copying into 18 takes the tiles only. ownTiles uses 18's tile count for both sides.
    set.copyFrom(18, 7, -1);
    EXPECT_EQ(set.sprites[18].paletteIndex, choiceBefore) << "Copy takes the tiles only";
    EXPECT_EQ(ownTiles(set, 18, 18), ownTiles(set, 7, 18));
    set.copyFrom(5, 7, -1);
    EXPECT_EQ(set.sprites[5].paletteIndex, set.sprites[7].paletteIndex) << "other characters take both";
}

TEST_P(CharacterSprites, AFrameImportChangesThatFrameOnlyAndKeepsThePalette)
{
    const auto palettesBefore = set.palettes;
    const auto& colours = set.displayPalette(2);
    IndexedImage frame;
    frame.Create(16, 24);
    frame.colorCount = 2;
    // The frame's colour 1 equals character 2's display colour 5, so it lands on 5; colour 0 stays
    // 0. The palettes must not change.
    frame.palette[1] = colours[5];
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 16; ++x)
            frame.setPixel(x, y, uint8_t((x + y) % 2));
    const std::vector<uint8_t> otherFrame = set.picture(2, 0).pixels;
    ASSERT_TRUE(set.importFrame(2, 9, frame));
    EXPECT_EQ(set.palettes, palettesBefore);
    const IndexedImage& shown = set.picture(2, 9);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(shown.pixel(x, y), (x + y) % 2 ? 5 : 0) << x << "," << y;
    EXPECT_EQ(set.picture(2, 0).pixels, otherFrame);

    IndexedImage wrongSize;
    wrongSize.Create(17, 24);
    // A width other than 16 is refused, and so is frame 40, which is past the last frame (39).
    EXPECT_FALSE(set.importFrame(2, 9, wrongSize));
    EXPECT_FALSE(set.importFrame(2, 40, frame));
}

// The community's raw pair: 181 tiles as the ROM holds them and 16 colour words.
TEST_P(CharacterSprites, TheRawPairRoundTripsAndOtherSizesAreRefused)
{
    // exportRaw writes the tiles to terra.bin and 16 colours to terra.pal beside it. 5792 bytes is
    // 181 tiles of 32.
    TempDir dir;
    const std::string bin = dir.file("terra.bin");
    ASSERT_TRUE(set.exportRaw(4, bin).ok);
    const std::vector<uint8_t> tiles = readFileBytes(bin);
    ASSERT_EQ(tiles.size(), 5792u);
    // Tile 0 of character 4 as the ROM holds it.
    const uint32_t stored = 0x150000 + uint32_t(content.graphicsOffset[4]) + (GetParam() ? 512 : 0);
    EXPECT_TRUE(std::equal(tiles.begin(), tiles.begin() + 32, image.fileBytes().begin() + stored));
    EXPECT_EQ(readFileBytes(dir.file("terra.pal")).size(), 32u);

    // Importing the pair into character 2 makes its tiles, palette and pictures match character
    // 4's.
    ASSERT_TRUE(set.importRaw(2, bin).ok);
    EXPECT_EQ(ownTiles(set, 2, 2), ownTiles(set, 4, 2));
    EXPECT_EQ(set.ownPalette(2), set.ownPalette(4));
    EXPECT_EQ(set.picture(2, 5).pixels, set.picture(4, 5).pixels);

    // Each refusal writes a wrongly sized .bin or .pal and expects the exact message, with
    // character 3's tiles unchanged.
    const auto tilesBefore = set.rawTiles(3);
    const struct {
        size_t binSize;
        size_t palSize;
        std::string message;
    } refusals[] = {
        {5791, 32, bin + " holds 5791 bytes; a character's tiles take 5792. Nothing was imported."},
        {5793, 32, bin + " holds 5793 bytes; a character's tiles take 5792. Nothing was imported."},
        {5792, 30, dir.file("terra.pal") + " holds 30 bytes; 16 colour words take 32. Nothing was imported."},
    };
    for (const auto& c : refusals) {
        ASSERT_TRUE(writeFileBytes(bin, std::vector<uint8_t>(c.binSize, 0x11)));
        ASSERT_TRUE(writeFileBytes(dir.file("terra.pal"), std::vector<uint8_t>(c.palSize, 0x22)));
        const OperationResult result = set.importRaw(3, bin);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(set.rawTiles(3), tilesBefore);
    }

    // The fixed-colour character takes the tiles and leaves every palette alone.
    const auto palettesBefore = set.palettes;
    ASSERT_TRUE(set.exportRaw(4, bin).ok);
    ASSERT_TRUE(set.importRaw(18, bin).ok);
    EXPECT_EQ(ownTiles(set, 18, 18), ownTiles(set, 4, 18));
    EXPECT_EQ(set.palettes, palettesBefore);
}

// Names the two instances headered and unheadered.
INSTANTIATE_TEST_SUITE_P(Header, CharacterSprites, testing::Bool(),
                         [](const auto& info) { return info.param ? "headered" : "unheadered"; });

TEST(CharacterSpritesFile, AShortOrEmptyImageIsRefusedAndNotWritten)
{
    // The builder's image stops inside the palette data, so load fails; an empty image fails too.
    // A save from the set that failed to load is refused and leaves the file as it was.
    RomBuilder rom(0x268000 + 1000); // ends inside the palettes
    RomImage image = rom.image(false);
    CharacterSpriteSet set;
    EXPECT_FALSE(set.load(image));
    EXPECT_FALSE(set.load(RomImage()));

    const std::vector<uint8_t> before = image.fileBytes();
    const OperationResult result = set.save(image);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Error saving character sprites data");
    EXPECT_EQ(image.fileBytes(), before) << "a save never grows the file";
}

TEST(CharacterSpritesFile, GraphicsOutsideTheBlockAreBlankAndNeverWritten)
{
    RomBuilder rom;
    CharacterRomData content = CharacterRomData::make(3);
    content.placeInto(rom);
    rom.putWord(0x00D0F2 + 2 * 2, 0xF000); // character 2 at 0xD5F000 + 5792 > block end
    // Together with the word above, this places character 2's graphics where they do not fit in
    // the block.
    rom.putWord(0x00D23C + 2 * 2, 0x00D8);
    RomImage image = rom.image(false);
    CharacterSpriteSet set;
    ASSERT_TRUE(set.load(image));
    EXPECT_FALSE(set.sprites[2].graphicsInBlock);
    for (uint8_t p : set.picture(2, 0).pixels)
        ASSERT_EQ(p, 0);
    // Even after an edit, saving writes none of character 2's graphics, so the file keeps every
    // byte.
    set.setPixel(2, 0, 0, 0, 3);
    const std::vector<uint8_t> before = image.fileBytes();
    ASSERT_TRUE(set.save(image).ok);
    EXPECT_EQ(image.fileBytes(), before);
}

} // namespace
