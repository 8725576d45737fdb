// A battle-safe Reduce into a playable character. Battle draws colours 0-11 of the
// character's palette and puts shared status colours in 12-15, so the picture must
// come in on colours 0-11 only and colours 12-15 must stay as they were, also when the
// picture is drawn in exactly those colours (which an import otherwise keeps on the
// entry's own numbers).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "image/game_colour.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/characters/sprite_sheet.h"
#include "rom/exchange/import_target.h"
#include "rom/exchange/load_picture_for_import.h"
#include "support/character_rom_data.h"
#include "support/rom_builder.h"
#include "support/shaded_sprite.h"

namespace {

constexpr int character = 3;
constexpr int battleColours = CharacterSpriteSet::battleColours;

RgbaPixel opaque(RgbColor colour)
{
    return {colour.red, colour.green, colour.blue, 255};
}

// A 128x120 sheet on a transparent background, striped in the given colours.
RgbaImage stripes(const std::vector<RgbColor>& colours)
{
    RgbaImage picture;
    picture.width = 128;
    picture.height = 120;
    picture.pixels.assign(size_t(128 * 120), RgbaPixel{0, 0, 0, 0});
    for (int y = 2; y < 118; ++y)
        for (int x = 2; x < 126; ++x)
            picture.pixel(x, y) = opaque(colours[size_t((x + y) / 3) % colours.size()]);
    return picture;
}

class BattleSafeImport : public testing::Test {
protected:
    void SetUp() override
    {
        CharacterRomData::make(42).placeInto(rom);
        image = rom.image(false);
        ASSERT_TRUE(set.load(image));
        before = set.ownPalette(character);
        for (int high = battleColours; high < 16; ++high)
            for (int low = 1; low < battleColours; ++low)
                ASSERT_NE(gameWordOf(before[size_t(high)]), gameWordOf(before[size_t(low)]))
                    << "colours " << low << " and " << high << " must differ for the test to mean anything";
    }

    PictureForImport reduced(const RgbaImage& picture, bool battleSafe)
    {
        return fitPictureForImport(picture, characterImportTarget(set, character),
                                   ColourChoice{ColourMode::Reduce, false, false, battleSafe});
    }

    RomBuilder rom;
    RomImage image;
    CharacterSpriteSet set;
    std::array<RgbColor, 16> before{};
};

TEST_F(BattleSafeImport, APictureComesInOnColoursZeroToElevenAndColoursTwelveToFifteenStay)
{
    // The entry's own colours 1, 2 and 12-15: kept on the entry's numbers they would
    // show status colours in battle.
    const RgbaImage entryColours = stripes({before[1], before[12], before[2], before[13], before[14], before[15]});
    const struct {
        const char* name;
        RgbaImage picture;
    } pictures[] = {{"many colours", shadedSprite(128, true)}, {"the entry's colours 12-15", entryColours}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(set.load(image));
        const PictureForImport fitted = reduced(p.picture, true);
        ASSERT_TRUE(fitted.ok());
        EXPECT_LE(fitted.coloursUsed, battleColours);
        const auto highest = std::max_element(fitted.picture.pixels.begin(), fitted.picture.pixels.end());
        EXPECT_LT(int(*highest), battleColours);
        for (int y = 0; y < p.picture.height; ++y)
            for (int x = 0; x < p.picture.width; ++x)
                ASSERT_EQ(fitted.picture.pixel(x, y) == 0, p.picture.pixel(x, y).alpha < 128) << x << "," << y;

        set.importImage(character, fitted.picture);
        for (size_t n = battleColours; n < 16; ++n)
            EXPECT_EQ(set.ownPalette(character)[n], before[n]) << "colour " << n;
        EXPECT_FALSE(set.usesColoursHiddenInBattle(character));
    }

    // Six colours are few enough to keep exactly: each pixel shows the colour drawn.
    const PictureForImport fitted = reduced(entryColours, true);
    for (int y = 0; y < entryColours.height; ++y)
        for (int x = 0; x < entryColours.width; ++x)
            if (entryColours.pixel(x, y).alpha == 255) {
                ASSERT_EQ(opaque(fitted.picture.palette[fitted.picture.pixel(x, y)]), entryColours.pixel(x, y))
                    << x << "," << y;
            }

    // The same picture reduced without the choice keeps the entry's numbers 12-15.
    ASSERT_TRUE(set.load(image));
    set.importImage(character, reduced(entryColours, false).picture);
    EXPECT_TRUE(set.usesColoursHiddenInBattle(character));
}

} // namespace
