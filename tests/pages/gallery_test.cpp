#include <gtest/gtest.h>

#include <functional>

#include "editor_fixture.h"
#include "pages/gallery.h"
#include "rom/exchange/monster_pictures.h"
#include "rom/monsters/monster_set.h"
#include "rom/characters/character_sprite_set.h"

namespace {

class GalleryTest : public EditorFixture {
protected:
    void SetUp() override { openSample(); }
    Gallery gallery{*editor};
};

TEST_F(GalleryTest, ListsThePagesEntriesFiltersByNameAndShowsTheChosenOne)
{
    ASSERT_EQ(gallery.itemCount(), 384);
    const std::string name = editor->data().monsters().graphic(12).name;
    EXPECT_EQ(gallery.label(12), "012 " + name);
    EXPECT_EQ(gallery.currentItem(), 0);

    gallery.setFilter(name);
    const std::vector<int> shown = gallery.shownItems();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(std::find(shown.begin(), shown.end(), 12), shown.end());
    for (int item : shown)
        EXPECT_NE(gallery.label(item).find(name), std::string::npos);
    gallery.setFilter("no such monster");
    EXPECT_TRUE(gallery.shownItems().empty());

    gallery.choose(12);
    EXPECT_EQ(editor->monsterPage().currentEntry(), 12);
    EXPECT_EQ(gallery.currentItem(), 12);

    editor->switchPage(PictureKind::Esper);
    EXPECT_EQ(gallery.itemCount(), int(editor->monsterPage().entryNames().size()));
    gallery.choose(2);
    EXPECT_EQ(editor->monsterPage().currentEntry(), MonsterPage::entryForItem(PictureKind::Esper, 2));

    editor->switchPage(PictureKind::Character);
    EXPECT_EQ(gallery.itemCount(), 166) << "every field sprite set and the vehicles";
    gallery.choose(5);
    EXPECT_EQ(editor->characterPage().currentCharacter(), 5);
}

// Mon0 and Big Bird show one stored graphic: an edit of one shows in both thumbnails at
// once, not when the other entry is next shown on the page.
TEST_F(GalleryTest, AnEditShowsInTheThumbnailsOfEveryEntrySharingThePicture)
{
    ASSERT_EQ(editor->data().monsters().graphic(0).slotIndex, editor->data().monsters().graphic(1).slotIndex);
    const Surface before = gallery.thumbnail(1);
    editor->monsterPage().flip(FlipDirection::Horizontal);
    EXPECT_NE(gallery.thumbnail(1).pixels, before.pixels);
    editor->monsterPage().undo();
    EXPECT_EQ(gallery.thumbnail(1).pixels, before.pixels);
}

// The same when the edit is made on the data, not through the page (as Import All,
// an undo step of another kind or the adapters make them): the gallery reads the
// entries as they are, with nothing to bring them up to date first.
struct DataEdit {
    const char* name;
    std::function<void(MonsterSet&)> change;
};

class GallerySharedEdit : public GalleryTest, public testing::WithParamInterface<DataEdit> {};

TEST_P(GallerySharedEdit, ShowsInTheThumbnailOfTheOtherEntry)
{
    MonsterSet& monsters = editor->data().monsters();
    ASSERT_EQ(monsters.graphic(0).slotIndex, monsters.graphic(1).slotIndex);
    const Surface before = gallery.thumbnail(1);
    const Surface page = gallery.thumbnail(0); // the page's own entry, drawn once
    editor->game().edit("Data edit", [&] { GetParam().change(monsters); });
    EXPECT_NE(gallery.thumbnail(1).pixels, before.pixels);
    EXPECT_NE(gallery.thumbnail(0).pixels, page.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, GallerySharedEdit,
    testing::Values(DataEdit{"TakePicture",
                             [](MonsterSet& monsters) {
                                 IndexedImage picture;
                                 picture.Create(64, 64);
                                 picture.SetPaletteEntry(1, RgbColor(248, 0, 0));
                                 for (int x = 0; x < 64; ++x)
                                     picture.setPixel(x, x, 1);
                                 ASSERT_TRUE(MonsterPictures(PictureKind::Monster, monsters).takePicture(0, picture));
                             }},
                    DataEdit{"Flip", [](MonsterSet& monsters) { monsters.graphic(0).flip(FlipDirection::Vertical); }},
                    DataEdit{"Clear", [](MonsterSet& monsters) { monsters.graphic(0).clearImage(); }},
                    DataEdit{"Transparent", [](MonsterSet& monsters) { monsters.graphic(0).setTransparentColour(1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each thumbnail is drawn with the entry's own palette, colour 0 as the gallery's
// background, and an edit shows in it.
TEST_F(GalleryTest, ThumbnailsShowTheEntriesAsTheyAre)
{
    editor->switchPage(PictureKind::Character);
    const IndexedImage standing = editor->data().characters().picture(3, 1);
    const Surface thumbnail = gallery.thumbnail(3);
    ASSERT_EQ(thumbnail.width, 64);
    // The 16x24 frame at twice its size, centred: 32x48 from (16, 8).
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 32; ++x) {
            const uint8_t index = standing.pixel(x / 2, y / 2);
            const uint32_t expected = index == 0 ? Gallery::background : standing.palette[index].toArgb();
            ASSERT_EQ(thumbnail.pixel(16 + x, 8 + y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(thumbnail.pixel(0, 0), Gallery::background);

    editor->switchPage(PictureKind::Portrait);
    const Surface before = gallery.thumbnail(0);
    editor->portraitPage().flip(FlipDirection::Horizontal);
    EXPECT_NE(gallery.thumbnail(0).pixels, before.pixels) << "the edit shows";

    // A large monster is shrunk into 64x64.
    editor->switchPage(PictureKind::Monster);
    for (int item = 0; item < 384; ++item) {
        const IndexedImage& picture = editor->data().monsters().graphic(item).picture();
        if (picture.width != 128)
            continue;
        const Surface shrunk = gallery.thumbnail(item);
        const uint8_t index = picture.pixel(2 * 20, 2 * 30);
        EXPECT_EQ(shrunk.pixel(20, 30), index == 0 ? Gallery::background : picture.palette[index].toArgb());
        break;
    }
}

} // namespace
