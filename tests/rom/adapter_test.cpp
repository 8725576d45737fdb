// The adapters the pages and the command line share: what taking a picture or storing
// a colour does beyond the entry itself (the entries sharing a stored graphic or a
// palette show it; the character drawn with fixed colours keeps them).
#include <gtest/gtest.h>

#include "rom/characters/character_adapter.h"
#include "rom/exchange/export_pictures.h"
#include "rom/document/game_data.h"
#include "rom/monsters/monster_adapter.h"
#include "rom/portraits/portrait_adapter.h"
#include "support/banded_picture.h"
#include "support/sample_rom.h"

namespace {

class AdapterTest : public testing::Test {
protected:
    void SetUp() override
    {
        rom = SampleRom().build().image(true);
        ASSERT_TRUE(data.load(rom));
    }
    RomImage rom;
    GameData data;
};

// Monsters 0 and 1 of the sample share one stored graphic: a picture taken into 0 is
// what 1 shows once the set is saved and read back, and 1's record follows the slot.
TEST_F(AdapterTest, AMonsterPictureReachesTheEntriesSharingItsGraphic)
{
    MonsterAdapter monsters(data.monsters());
    ASSERT_EQ(data.monsters().graphic(0).slotIndex, data.monsters().graphic(1).slotIndex);
    ASSERT_TRUE(monsters.takePicture(0, bandedPicture(72, 40, 5)));
    EXPECT_TRUE(data.monsters().graphic(1).isLarge()) << "the sharing entry takes the slot's size";
    EXPECT_EQ(data.monsters().graphic(1).colourCount(), 8);
    ASSERT_TRUE(monsters.save(rom).ok);
    GameData reread;
    ASSERT_TRUE(reread.load(rom));
    EXPECT_EQ(monsterExportPicture(reread.monsters().graphic(1)).pixels,
              monsterExportPicture(reread.monsters().graphic(0)).pixels);
    EXPECT_FALSE(monsters.takePicture(0, bandedPicture(130, 10, 4)));
}

TEST_F(AdapterTest, AStoredColourShowsOnEveryPictureDrawnWithItsPalette)
{
    const RgbColor colour(200, 16, 96);
    // Portraits 0 and 12 share a palette in the sample.
    ASSERT_EQ(data.portraits().portrait(0).paletteIndex, data.portraits().portrait(12).paletteIndex);
    PortraitAdapter(data.portraits()).storeColour(0, 3, colour);
    EXPECT_EQ(data.portraits().picture(12).palette[3], colour);

    // Characters 3 and 12 share palette 3; character 18 keeps its fixed colours.
    CharacterAdapter characters(data.characters());
    EXPECT_TRUE(characters.storeColour(3, 5, colour));
    EXPECT_EQ(data.characters().displayPalette(12)[5], colour);
    const auto fixed = data.characters().displayPalette(CharacterSpriteSet::fixedPaletteCharacter);
    const auto sharedWithFixed = data.characters().ownPalette(CharacterSpriteSet::fixedPaletteCharacter);
    EXPECT_FALSE(characters.storeColour(CharacterSpriteSet::fixedPaletteCharacter, 5, colour));
    EXPECT_EQ(data.characters().displayPalette(CharacterSpriteSet::fixedPaletteCharacter), fixed);
    EXPECT_EQ(data.characters().ownPalette(CharacterSpriteSet::fixedPaletteCharacter), sharedWithFixed);

    MonsterAdapter(data.monsters()).storeColour(5, 2, colour);
    EXPECT_EQ(data.monsters().graphic(5).picture().palette[2], colour);
}

} // namespace
