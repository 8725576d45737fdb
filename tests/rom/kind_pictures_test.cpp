// The edits the pages, the command line and the folder exchange share, through each
// kind's pictures: what taking a picture or storing a colour does beyond the entry
// itself (the entries sharing a stored graphic or a palette show it; the character
// drawn with fixed colours keeps them).
#include <algorithm>

#include <gtest/gtest.h>

#include "rom/document/game_data.h"
#include "rom/exchange/export_pictures.h"
#include "rom/exchange/kind_pictures.h"
#include "support/banded_picture.h"
#include "support/sample_rom.h"

namespace {

class KindPicturesTest : public testing::Test {
protected:
    void SetUp() override
    {
        rom = SampleRom().build().image(true);
        ASSERT_TRUE(data.load(rom));
    }
    RomImage rom;
    GameData data;

    std::unique_ptr<KindPictures> pictures(PictureKind kind) { return editedKindPictures(kind, setsOf(data)); }
};

// Monsters 0 and 1 of the sample share one stored graphic: a picture taken into 0 is
// what 1 shows once the set is saved and read back, and 1's record follows the slot.
TEST_F(KindPicturesTest, AMonsterPictureReachesTheEntriesSharingItsGraphic)
{
    const std::unique_ptr<KindPictures> monsters = pictures(PictureKind::Monster);
    ASSERT_EQ(data.monsters().graphic(0).slotIndex, data.monsters().graphic(1).slotIndex);
    ASSERT_TRUE(monsters->takePicture(0, bandedPicture(72, 40, 5)));
    EXPECT_TRUE(data.monsters().graphic(1).isLarge()) << "the sharing entry takes the slot's size";
    EXPECT_EQ(data.monsters().graphic(1).colourCount(), 8);
    ASSERT_TRUE(monsters->save(rom).ok);
    GameData reread;
    ASSERT_TRUE(reread.load(rom));
    EXPECT_EQ(monsterExportPicture(reread.monsters().graphic(1)).pixels,
              monsterExportPicture(reread.monsters().graphic(0)).pixels);
    EXPECT_FALSE(monsters->takePicture(0, bandedPicture(130, 10, 4)));
}

TEST_F(KindPicturesTest, AStoredColourShowsOnEveryPictureDrawnWithItsPalette)
{
    const RgbColor colour(200, 16, 96);
    // Portraits 0 and 12 share a palette in the sample.
    ASSERT_EQ(data.portraits().portrait(0).paletteIndex, data.portraits().portrait(12).paletteIndex);
    pictures(PictureKind::Portrait)->storeColour(0, 3, colour);
    EXPECT_EQ(data.portraits().picture(12).palette[3], colour);

    // Characters 3 and 12 share palette 3; character 18 keeps its fixed colours.
    const std::unique_ptr<KindPictures> characters = pictures(PictureKind::Character);
    EXPECT_TRUE(characters->storeColour(3, 5, colour));
    EXPECT_EQ(data.characters().displayPalette(12)[5], colour);
    const auto fixed = data.characters().displayPalette(CharacterSpriteSet::fixedPaletteCharacter);
    const auto sharedWithFixed = data.characters().ownPalette(CharacterSpriteSet::fixedPaletteCharacter);
    EXPECT_FALSE(characters->storeColour(CharacterSpriteSet::fixedPaletteCharacter, 5, colour));
    EXPECT_EQ(data.characters().displayPalette(CharacterSpriteSet::fixedPaletteCharacter), fixed);
    EXPECT_EQ(data.characters().ownPalette(CharacterSpriteSet::fixedPaletteCharacter), sharedWithFixed);

    pictures(PictureKind::Monster)->storeColour(5, 2, colour);
    EXPECT_EQ(data.monsters().graphic(5).picture().palette[2], colour);
}

// What two entries share, as the folder import names it to the user, and its keys:
// entries that share something have a key in common, others none.
TEST_F(KindPicturesTest, WhatTwoEntriesShareIsNamedAndKeyedAlike)
{
    struct Case {
        PictureKind kind;
        int index;
        PictureKind otherKind;
        int otherIndex;
        const char* shared;
    };
    // In the sample: monsters 0 and 1 show one stored graphic; portraits 0 and 12 and
    // characters 3 and 12 are drawn with one palette; a set is the same entry whether
    // named as a character or as sprite set of the same number.
    const Case cases[] = {
        {PictureKind::Monster, 0, PictureKind::Monster, 1, "the two entries share one stored graphic"},
        {PictureKind::Portrait, 0, PictureKind::Portrait, 12, "the two portraits share one palette"},
        {PictureKind::Portrait, 0, PictureKind::Portrait, 1, ""},
        {PictureKind::Character, 3, PictureKind::Character, 12, "the two characters share one palette"},
        {PictureKind::Character, 3, PictureKind::Sprite, 3, "both are for the same entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kindInfo(c.kind).name) + " " + std::to_string(c.index) + " and " +
                     kindInfo(c.otherKind).name + " " + std::to_string(c.otherIndex));
        const auto first = pictures(c.kind);
        const auto second = pictures(c.otherKind);
        EXPECT_EQ(first->sharedPart(c.index, c.otherKind, c.otherIndex), c.shared);
        const std::vector<uint64_t> firstKeys = first->sharedKeys(c.index);
        const std::vector<uint64_t> secondKeys = second->sharedKeys(c.otherIndex);
        const bool keyInCommon = std::any_of(firstKeys.begin(), firstKeys.end(), [&](uint64_t key) {
            return std::find(secondKeys.begin(), secondKeys.end(), key) != secondKeys.end();
        });
        EXPECT_EQ(keyInCommon, std::string(c.shared) != "");
    }
}

// The edits of every kind change the picture its export writes, and only through the
// entry asked for: a Flip twice gives the picture back, Copy gives the source's.
TEST_F(KindPicturesTest, ClearFlipAndCopyReachTheExportedPicture)
{
    struct Case {
        PictureKind kind;
        int index;
        int source;
    };
    const Case cases[] = {{PictureKind::Monster, 5, 7}, {PictureKind::Portrait, 2, 4}, {PictureKind::Character, 1, 2},
                          {PictureKind::Sprite, 30, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(kindInfo(c.kind).name);
        const auto kind = pictures(c.kind);
        const IndexedImage before = kind->exportedPicture(c.index);
        ASSERT_NE(before.pixels, kind->exportedPicture(c.source).pixels) << "the copy must change the picture";
        kind->flip(c.index, FlipDirection::Horizontal);
        EXPECT_NE(kind->exportedPicture(c.index).pixels, before.pixels);
        kind->flip(c.index, FlipDirection::Horizontal);
        EXPECT_EQ(kind->exportedPicture(c.index).pixels, before.pixels);
        kind->copy(c.index, setEntryOf(c.kind, c.source));
        EXPECT_EQ(kind->exportedPicture(c.index).pixels, kind->exportedPicture(c.source).pixels);
        kind->clear(c.index);
        const IndexedImage cleared = kind->exportedPicture(c.index);
        EXPECT_TRUE(std::all_of(cleared.pixels.begin(), cleared.pixels.end(), [](uint8_t p) { return p == 0; }));
    }
}

} // namespace
