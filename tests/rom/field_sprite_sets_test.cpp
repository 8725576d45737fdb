/*
 * Tests CharacterSpriteSet on a ROM that RomBuilder builds from CharacterRomData with game-like
 * poses. Each set is found through its pointer and sized by the gap to the next set's pointer. It
 * is shown as the poses its tiles cover, or else as 16x16 or 32x32 pictures of quartered tiles.
 * The fixture builds and loads the ROM before each test, and a test that changes a pointer must
 * call load() again so the set rereads the image. Edits reach the file only through save(), after
 * which a fresh CharacterSpriteSet is loaded to see what was stored.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "rom/characters/character_animation.h"
#include "rom/characters/character_snapshot.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/characters/sprite_sheet.h"
#include "support/character_rom_data.h"
#include "support/rom_builder.h"

namespace {

// File offset of the graphics block, to which every set's graphicsOffset is relative.
constexpr uint32_t block = CharacterSpriteSet::graphicsBlockOffset;

// Sets of each class of the game's list, by number.
constexpr int gestahl = 22;     // 55 tiles
// The tile counts noted here decide which poses or quarters each test expects.
constexpr int bandit = 49;      // 40 tiles
constexpr int treasureChest = 84; // 6 tiles
constexpr int smallStatue = 87; // 5 tiles
// The entries marked special are shown as 16x16 or 32x32 pictures built from groups of four tiles,
// not as poses.
constexpr int bigSwitch = 116;  // special, 4 tiles
constexpr int flyingTerra3 = 152; // special, 8 tiles
constexpr int elevator = 120;   // special, 16 tiles

// Fixture that owns the builder, the built content it compares against, the loaded image and the
// set read from it.
class FieldSprites : public testing::Test {
protected:
    void SetUp() override
    {
        // Seven is passed straight to CharacterRomData::make, and every expected pixel comes from
        // the content it returns.
        content = CharacterRomData::make(7);
        content.gameLikePoses();
        content.placeInto(rom);
        load();
    }

    // Rereads the built ROM into image and set, so pointer changes made through rom take effect.
    void load()
    {
        image = rom.image(false);
        ASSERT_TRUE(set.load(image));
    }

    // The builder's pixel (x, y) of a set's tile.
    uint8_t builtPixel(int s, int tile, int x, int y) const
    {
        // 64 bytes per tile and 8 per row, so tile 2 at (3, 5) is byte 128 + 40 + 3 = 171.
        return content.tilePixels[size_t(s)][size_t(64 * tile + 8 * y + x)];
    }

    // Collects the pose numbers of an entry's pictures in order, which is how the tests tell which
    // poses a set shows.
    std::vector<int> posesOf(int entry) const
    {
        std::vector<int> poses;
        for (const SpritePicture& picture : set.sprites[size_t(entry)].pictures)
            poses.push_back(picture.pose);
        return poses;
    }

    // The file's bytes outside [from, to) of the graphics block.
    std::vector<uint8_t> outside(const RomImage& file, uint32_t from, uint32_t to) const
    {
        // Removing a set's own byte range lets a test compare everything else before and after a
        // save.
        std::vector<uint8_t> bytes = file.fileBytes();
        bytes.erase(bytes.begin() + long(block + from), bytes.begin() + long(block + to));
        return bytes;
    }

    RomBuilder rom;
    CharacterRomData content;
    RomImage image;
    CharacterSpriteSet set;
};

// Checks every field set against the builder's offsets and tile counts, then the names and the
// vehicles picture.
TEST_F(FieldSprites, EverySetIsReadFromItsPointerWithTheSizeOfTheGapToTheNext)
{
    for (int s = 0; s < CharacterSpriteSet::fieldSetCount; ++s) {
        const CharacterSprite& sprite = set.sprites[size_t(s)];
        ASSERT_EQ(sprite.graphicsOffset, content.graphicsOffset[size_t(s)]) << s;
        ASSERT_EQ(sprite.ownTiles, content.tileCount[size_t(s)]) << s;
        ASSERT_TRUE(set.editable(s)) << s;
        // One pixel per set is enough to show that the tiles come from that set's own offset.
        ASSERT_EQ(set.tilePixel(s, 0, 3, 5), builtPixel(s, 0, 3, 5)) << s;
    }
    EXPECT_EQ(CharacterSpriteSet::entryName(gestahl), "Gestahl");
    EXPECT_EQ(CharacterSpriteSet::entryName(18), "Esper Terra") << "the 22 keep their names";
    EXPECT_EQ(CharacterSpriteSet::entryName(CharacterSpriteSet::vehiclesEntry), "Vehicles");
    // The vehicles entry is a 128x128 picture, sixteen 8-pixel tiles to a row.
    const IndexedImage vehicles = set.picture(CharacterSpriteSet::vehiclesEntry, 0);
    ASSERT_EQ(vehicles.width, 128);
    ASSERT_EQ(vehicles.height, 128);
    // Tile 17 is the second row's second tile.
    EXPECT_EQ(vehicles.pixel(8 + 2, 8 + 3), content.vehiclePixels[size_t(64 * 17 + 8 * 3 + 2)]);
    EXPECT_EQ(vehicles.palette[4], content.palettes[7][4]) << "the vehicles are shown in field palette 7";
}

// Which pictures a set shows follows from its size and the pose table alone.
TEST_F(FieldSprites, EachSetShowsThePosesWhoseTilesItOwns)
{
    // Forty tiles cover poses 0 to 8 only, so the pose table alone limits what is shown.
    EXPECT_EQ(posesOf(bandit), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "a 40-tile set: the walk only";
    EXPECT_EQ(posesOf(treasureChest), (std::vector<int>{0}));
    // Poses 50 and 51 appear because their tiles fall within the first 55, while poses 11 to 49
    // need tiles beyond.
    EXPECT_EQ(posesOf(gestahl), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 50, 51})) << "poses whose tiles lie in 55";
    std::vector<int> walk(40);
    for (int p = 0; p < 40; ++p)
        walk[size_t(p)] = p;
    EXPECT_EQ(posesOf(0), walk) << "the 22 keep their 40 frames";
    EXPECT_EQ(posesOf(16), walk);

    // A set whose pointer moves reads its tiles from there and changes size with the gap.
    rom.putWord(CharacterSpriteSet::addressLowOffset + 2 * bandit,
                uint16_t(content.graphicsOffset[bandit + 1] - 6 * 32)); // the last 6 tiles before the next set
    load();
    EXPECT_EQ(set.sprites[bandit].ownTiles, 6);
    EXPECT_EQ(posesOf(bandit), (std::vector<int>{0}));
    // The set's new tile 0 was built as its tile 34, since 40 - 6 = 34.
    EXPECT_EQ(set.tilePixel(bandit, 0, 1, 1), builtPixel(bandit, 34, 1, 1));
    // The set before bandit is sized up to bandit's new pointer, so it gains those 34 tiles.
    EXPECT_EQ(set.sprites[bandit - 1].ownTiles, content.tileCount[bandit - 1] + 34) << "the set before it now reaches it";
}

TEST_F(FieldSprites, SpecialSetsAreQuartersAndSmallSetsFallBackToThem)
{
    // Expected picture count and picture side for each special or small set.
    const struct {
        int entry;
        int pictures;
        int side;
    } cases[] = {{bigSwitch, 1, 16}, {flyingTerra3, 2, 16}, {elevator, 1, 32}, {smallStatue, 2, 16}};
    for (const auto& c : cases) {
        ASSERT_EQ(set.pictureCount(c.entry), c.pictures) << c.entry;
        EXPECT_EQ(set.picture(c.entry, 0).width, c.side) << c.entry;
    }
    // 16x16: tiles 0-3 top left, top right, bottom left, bottom right.
    const IndexedImage second = set.picture(flyingTerra3, 1);
    // The second 16x16 picture uses tiles 4 to 7, and pixel (9, 10) lies in its bottom-right tile
    // 7 at (1, 2).
    EXPECT_EQ(second.pixel(8 + 1, 8 + 2), builtPixel(flyingTerra3, 7, 1, 2));
    // 32x32: four such quarters in the same order; the bottom-left quarter's top right
    // tile is tile 9.
    const IndexedImage big = set.picture(elevator, 0);
    // Pixel (12, 22) is in the bottom-left quarter (tiles 8 to 11) at (12, 6), which is tile 9 at
    // (4, 6).
    EXPECT_EQ(big.pixel(8 + 4, 16 + 6), builtPixel(elevator, 9, 4, 6));
    // A 5-tile set fits no pose: its tiles four by four, the fifth alone.
    EXPECT_EQ(set.pixel(smallStatue, 1, 2, 2), builtPixel(smallStatue, 4, 2, 2));
    // Picture 1 of the five-tile set holds only tile 4, so (9, 9) lies in an empty tile and reads
    // 0.
    EXPECT_EQ(set.pixel(smallStatue, 1, 9, 9), 0);

    const SheetGeometry sheet = sheetGeometry(set, flyingTerra3);
    // Two 16x16 pictures side by side make a 32x16 sheet.
    EXPECT_EQ(sheet.width, 32);
    EXPECT_EQ(sheet.height, 16);
    EXPECT_EQ(sheetGeometry(set, bandit).width, 128);
    // The 128-pixel sheet holds eight 16-pixel poses per row, so the ninth starts a second row.
    EXPECT_EQ(sheetGeometry(set, bandit).height, 48) << "nine poses: two rows";
}

// Tiles are written in place: an edit of one set reaches its own bytes and nothing
// else, whatever the set's size.
TEST_F(FieldSprites, AnEditReachesOnlyItsOwnSetsBytes)
{
    // Sets of every size and kind, each with the picture that the edit paints.
    const struct {
        int entry;
        int picture;
    } cases[] = {{gestahl, 3}, {bandit, 8}, {treasureChest, 0}, {smallStatue, 1}, {elevator, 0}, {CharacterSpriteSet::vehiclesEntry, 0}};
    for (const auto& c : cases) {
        // SetUp is run again so each case starts from a freshly built and loaded ROM.
        SetUp();
        const int32_t from = set.sprites[size_t(c.entry)].graphicsOffset;
        // The set's bytes are ownTiles tiles of 32 bytes each, starting at its offset in the
        // block.
        const int32_t to = from + 32 * set.sprites[size_t(c.entry)].ownTiles;
        const std::vector<uint8_t> before = outside(image, uint32_t(from), uint32_t(to));
        set.clearImage(c.entry);
        set.flip(c.entry, FlipDirection::Vertical);
        const IndexedImage picture = set.picture(c.entry, c.picture);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                set.setPixel(c.entry, c.picture, x, y, 9);
        // After save, every byte outside the set's range must be unchanged, and a reload must show
        // the painted picture.
        ASSERT_TRUE(set.save(image).ok);
        EXPECT_EQ(outside(image, uint32_t(from), uint32_t(to)), before) << c.entry;
        CharacterSpriteSet reloaded;
        ASSERT_TRUE(reloaded.load(image));
        EXPECT_EQ(reloaded.pixel(c.entry, c.picture, 0, 0), 9) << c.entry;
        EXPECT_EQ(reloaded.picture(c.entry, c.picture).pixels, set.picture(c.entry, c.picture).pixels) << c.entry;
    }
}

TEST_F(FieldSprites, ASetOutsideTheBlockIsShownBlankAndReadOnly)
{
    // Changing the bank byte of gestahl's pointer places its set outside the graphics block.
    rom.putByte(CharacterSpriteSet::addressBankOffset + 2 * gestahl, 0xC4);
    load();
    EXPECT_FALSE(set.editable(gestahl));
    EXPECT_NE(set.readOnlyReason(gestahl).find("outside"), std::string::npos);
    const std::vector<uint8_t> before = image.fileBytes();
    // Pixel edits, clearing and a raw import all leave a read-only set untouched, so saving gives
    // back the same file bytes.
    set.setPixel(gestahl, 0, 0, 0, 5);
    set.clearImage(gestahl);
    EXPECT_FALSE(set.importRaw(gestahl, "/nonexistent.bin").ok);
    ASSERT_TRUE(set.save(image).ok);
    EXPECT_EQ(image.fileBytes(), before);
    EXPECT_TRUE(set.editable(gestahl + 1)) << "the others stay editable";
}

// The battle palette byte of a character: 0-5 only, written back, undone with the rest.
TEST_F(FieldSprites, TheBattlePaletteChoiceRoundTrips)
{
    // Only indices 0 to 5 are accepted, and only for the 22 characters other than the one with
    // fixed colours.
    EXPECT_TRUE(set.setBattlePalette(3, 5));
    EXPECT_FALSE(set.setBattlePalette(3, 6)) << "battle palette 6 is Esper Terra's";
    EXPECT_FALSE(set.setBattlePalette(CharacterSpriteSet::fixedPaletteCharacter, 1));
    EXPECT_FALSE(set.setBattlePalette(gestahl, 1)) << "only the 22 have a battle palette";
    // The displayed palette of character 3 is now field palette 5.
    EXPECT_EQ(set.displayPalette(3), set.palettes[5]);
    ASSERT_TRUE(set.save(image).ok);
    EXPECT_EQ(image.fileBytes()[CharacterSpriteSet::paletteIndexOffset + 3], 5);
    CharacterSpriteSet reloaded;
    ASSERT_TRUE(reloaded.load(image));
    EXPECT_EQ(reloaded.sprites[3].paletteIndex, 5);

    // restore() brings back the palette index from the snapshot, so battle palette edits are
    // undone with the rest.
    const CharacterSnapshot before = set.snapshot(nullptr);
    set.setBattlePalette(3, 1);
    set.restore(before);
    EXPECT_EQ(set.sprites[3].paletteIndex, 5);
}

TEST_F(FieldSprites, ColoursTwelveToFifteenAreFoundInACharactersPictures)
{
    // Every frame is painted only with colours 0 to 11, which leaves no pixel in 12 to 15.
    for (int frame = 0; frame < CharacterSprite::frameCount; ++frame)
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 16; ++x)
                set.setPixel(2, frame, x, y, uint8_t((x + y) % 12));
    EXPECT_FALSE(set.usesColoursHiddenInBattle(2));
    // A single pixel of colour 13 in frame 17 is enough to report the hidden colours.
    set.setPixel(2, 17, 4, 4, 13);
    EXPECT_TRUE(set.usesColoursHiddenInBattle(2));
    EXPECT_FALSE(set.usesColoursHiddenInBattle(gestahl)) << "only characters go into battle";
}

TEST_F(FieldSprites, AnimationsPlayTheSetsOwnPoses)
{
    const CharacterAnimation& walkDown = *findCharacterAnimation("walk-down");
    // Bandit shows the walk poses, so walk-down plays its own poses 1, 2, 1, 0.
    EXPECT_EQ(animationSteps(set, bandit, walkDown), (std::vector<int>{1, 2, 1, 0}));
    // A set that shows none of the poses plays its own pictures in turn.
    EXPECT_EQ(animationSteps(set, flyingTerra3, walkDown), (std::vector<int>{0, 1}));
    EXPECT_EQ(animationPictures(set, flyingTerra3, walkDown, 2).front().width, 32);
}

TEST_F(FieldSprites, ASheetOfASetRoundTripsAndCopyStaysInItsClass)
{
    // A sheet composed from gestahl and imported into the next set reproduces every picture of
    // gestahl.
    const IndexedImage sheet = composeSpriteSheet(set, gestahl);
    set.importImage(gestahl + 1, sheet);
    for (int p = 0; p < set.pictureCount(gestahl); ++p)
        ASSERT_EQ(set.picture(gestahl + 1, p).pixels, set.picture(gestahl, p).pixels) << p;

    // Neighbouring bandit-class entries share a class, but gestahl and the characters each belong
    // to another.
    EXPECT_TRUE(set.sameClass(bandit, bandit + 1));
    EXPECT_FALSE(set.sameClass(bandit, gestahl));
    EXPECT_FALSE(set.sameClass(0, gestahl));
    const std::vector<uint8_t> before = set.rawTiles(gestahl);
    // A copy between classes is refused and leaves the target's raw tiles as they were.
    set.copyFrom(gestahl, bandit, -1);
    EXPECT_EQ(set.rawTiles(gestahl), before) << "a set of another class gives nothing";
    // Inside one class, the copy with picture 4 makes the target's picture 4 match the source's.
    set.copyFrom(bandit + 1, bandit, 4);
    EXPECT_EQ(set.picture(bandit + 1, 4).pixels, set.picture(bandit, 4).pixels);
}

} // namespace
