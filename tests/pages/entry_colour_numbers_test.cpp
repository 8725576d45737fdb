// A picture whose colours the entry has already comes in on the entry's own colour
// numbers, in every colour mode: pasting an entry's own picture back, or the same
// picture after a program rewrote the file in another colour order, changes no
// palette and no other entry that shows the stored picture. Where two numbers hold
// one colour, each pixel keeps the number it had. The preview names the entries an
// import also changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor_fixture.h"
#include "image/png_file.h"
#include "rom/exchange/monster_pictures.h"
#include "rom/monsters/monster_set.h"
#include "support/colours_reversed.h"
#include "support/shaded_sprite.h"

namespace {

// Entries 0 and 1 of the sample show one stored graphic (8 colours, 64x64).
constexpr int shownEntry = 0;
constexpr int sharingEntry = 1;

// How the test file stores the exported picture: indexed as exported, indexed with its palette
// order reversed, or as true colour with no colour numbers at all.
enum class Written { AsExported, ColoursReordered, TrueColour };

struct KeepCase {
    const char* name;
    ColourMode mode;
    Written written;
};

// Lets googletest print a case by its name in failure messages.
void PrintTo(const KeepCase& c, std::ostream* out)
{
    *out << c.name;
}

// Expands each colour number into its palette colour. Number 0 gets alpha 0 and every other number
// is opaque, so the file carries colours and transparency but no numbers.
RgbaImage trueColour(const IndexedImage& picture)
{
    RgbaImage out;
    out.width = picture.width;
    out.height = picture.height;
    for (uint8_t index : picture.pixels) {
        const RgbColor colour = picture.palette[index];
        out.pixels.push_back(RgbaPixel{colour.red, colour.green, colour.blue, uint8_t(index == 0 ? 0 : 255)});
    }
    return out;
}

class KeepEntryColourNumbers : public EditorFixture, public testing::WithParamInterface<KeepCase> {
protected:
    void SetUp() override
    {
        openSample();
        editor->switchPage(PictureKind::Monster);
        editor->monsterPage().selectEntry(shownEntry);
    }

    MonsterSet& monsters() { return editor->data().monsters(); }

    // Always writes `monster.png`, replacing the previous file.
    std::string writePicture(const IndexedImage& picture, Written written)
    {
        const std::string path = dir.file("monster.png");
        switch (written) {
        case Written::AsExported: EXPECT_TRUE(WritePng(picture, path, picture.width, picture.height)); break;
        case Written::ColoursReordered:
            EXPECT_TRUE(WritePng(coloursReversed(picture), path, picture.width, picture.height));
            break;
        case Written::TrueColour: EXPECT_TRUE(writeTrueColourPng(path, trueColour(picture))); break;
        }
        return path;
    }
};

TEST_P(KeepEntryColourNumbers, TheEntrysOwnColoursChangeNoPaletteAndNoEntrySharingThePicture)
{
    MonsterPage& page = editor->monsterPage();
    ASSERT_EQ(monsters().graphic(shownEntry).slotIndex, monsters().graphic(sharingEntry).slotIndex);
    // Colour 5 takes colour 3's colour: two numbers of one colour.
    editor->game().edit("Same colour", [&] {
        // After this, numbers 3 and 5 of the shown entry hold the same colour.
        MonsterPictures(PictureKind::Monster, monsters()).storeColour(shownEntry, 5, monsters().graphic(shownEntry).paletteColour(3));
    });
    page.showRestoredData();
    const std::vector<uint8_t> pixels = monsters().graphic(shownEntry).picture().pixels;
    // Both numbers must be in use, so the test can see that each pixel keeps its own number rather
    // than one of the two.
    ASSERT_NE(std::count(pixels.begin(), pixels.end(), 3), 0);
    ASSERT_NE(std::count(pixels.begin(), pixels.end(), 5), 0);
    // Palette table, sharing entry pixels and sharing entry palette are copied before the import,
    // for comparison after it.
    const auto palettes = monsters().paletteTable;
    const std::vector<uint8_t> sharingPixels = monsters().graphic(sharingEntry).picture().pixels;
    const auto sharingPalette = monsters().graphic(sharingEntry).picture().palette;

    // The exported picture already carries the edited palette, so the file holds two numbers of
    // one colour.
    const std::string path = writePicture(page.exportedPicture(), GetParam().written);
    editor->settings().importColours = GetParam().mode;
    ASSERT_TRUE(editor->pastePicture(readFileBytes(path))) << testing::PrintToString(ui.log);

    EXPECT_EQ(monsters().graphic(shownEntry).picture().pixels, pixels) << "every pixel keeps its number";
    EXPECT_TRUE(monsters().paletteTable == palettes) << "no palette changed";
    EXPECT_EQ(monsters().graphic(sharingEntry).picture().pixels, sharingPixels);
    EXPECT_TRUE(monsters().graphic(sharingEntry).picture().palette == sharingPalette);
}

// Seven pairs of import colour mode and file form, each expected to leave numbers and palettes
// unchanged.
const KeepCase keepCases[] = {
    {"FileAsExported", ColourMode::File, Written::AsExported},
    {"FileReordered", ColourMode::File, Written::ColoursReordered},
    {"FileTrueColour", ColourMode::File, Written::TrueColour},
    {"ReduceReordered", ColourMode::Reduce, Written::ColoursReordered},
    {"ReduceTrueColour", ColourMode::Reduce, Written::TrueColour},
    {"CurrentAsExported", ColourMode::CurrentPalette, Written::AsExported},
    {"CurrentTrueColour", ColourMode::CurrentPalette, Written::TrueColour},
};

INSTANTIATE_TEST_SUITE_P(Modes, KeepEntryColourNumbers, testing::ValuesIn(keepCases),
                         [](const testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

class ImportSharing : public EditorFixture {
protected:
    void SetUp() override { openSample(); }
};

// Changed pixels of the entry's colours take the lowest number of their colour; the
// palette stays.
TEST_F(ImportSharing, AMirroredPictureOfTheEntrysColoursKeepsThePalette)
{
    editor->switchPage(PictureKind::Monster);
    MonsterPage& page = editor->monsterPage();
    page.selectEntry(5);
    MonsterSet& monsters = editor->data().monsters();
    const auto palettes = monsters.paletteTable;
    IndexedImage mirrored = page.exportedPicture();
    // The mirror moves pixels but adds no colour, so every colour is still one the entry has.
    mirrored.Flip(FlipDirection::Horizontal, false);
    const std::string path = dir.file("mirrored.png");
    // The palette order is reversed, so the import has to match colours rather than take the
    // file's numbers.
    ASSERT_TRUE(WritePng(coloursReversed(mirrored), path, mirrored.width, mirrored.height));
    ASSERT_TRUE(page.importHandler()->accept(path));
    EXPECT_TRUE(monsters.paletteTable == palettes);
    const IndexedImage shown = page.exportedPicture();
    ASSERT_EQ(shown.width, mirrored.width);
    // Each shown pixel must hold the same number as the mirrored export at that position, not the
    // reversed number from the file.
    for (size_t i = 0; i < mirrored.pixels.size(); ++i)
        ASSERT_EQ(shown.pixels[i], mirrored.pixels[i]) << "pixel " << i;
}

TEST_F(ImportSharing, ThePreviewNamesTheEntriesSharingThePictureWithTheHint)
{
    editor->switchPage(PictureKind::Monster);
    MonsterPage& page = editor->monsterPage();
    const std::string path = dir.file("sprite.png");
    // A true colour sprite, imported with `Reduce`, so the preview has to work out colours for the
    // entry.
    ASSERT_TRUE(writeTrueColourPng(path, shadedSprite(64, true)));
    editor->settings().importColours = ColourMode::Reduce;

    // Entry 0 shares its stored graphic with entry 1, so the note must name the sharer and suggest
    // a picture of its own.
    page.selectEntry(shownEntry);
    EXPECT_NE(page.importHandler()->preview(path).note.find(
                  "Also shown by Big Bird: same picture. New Image gives Mon0 a picture of its own."),
              std::string::npos)
        << page.importHandler()->preview(path).note;
    // Entry 5 shares no picture but does share a palette, and the note says so.
    page.selectEntry(5);
    EXPECT_NE(page.importHandler()->preview(path).note.find("Also shown by Mon251: same palette."),
              std::string::npos)
        << "a 16-colour entry takes two palettes, one of them Mon251's";
    page.selectEntry(6);
    // No "Also shown by" text at all for an entry that shares neither picture nor palette.
    EXPECT_EQ(page.importHandler()->preview(path).note.find("Also shown by"), std::string::npos)
        << "entry 6 shares nothing";
}

} // namespace
