/*
 * Checks the page option that keeps a file's palette order on import. Three pages are used:
 * monster, character and portrait. Each test opens the sample with EditorFixture, sets
 * editor->settings().keepColorOrder and drives the page's importHandler() through preview and
 * accept. The expected results are then read back from editor->data(). One picture is written with
 * WritePng and another is built byte by byte as a BMP, so that their index order and colour tables
 * are known.
 */
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "image/game_colour.h"
#include "image/png_file.h"
#include "support/file_bytes.h"

namespace {

// A 16-colour picture drawn in a palette order of its own: the first pixel uses
// colour 9, and the colours are not in order of first appearance.
IndexedImage paletteOrderedPicture()
{
    IndexedImage picture;
    picture.Create(32, 16);
    // Entry 0 is left as Create made it. Colour c is (8c, 248 − 8c, 16·(c mod 4)), so c = 1 gives
    // (8, 240, 16), and red alone makes entries 1 to 15 distinct.
    for (int c = 1; c < 16; ++c)
        picture.SetPaletteEntry(uint8_t(c), RgbColor(uint8_t(8 * c), uint8_t(248 - 8 * c), uint8_t(16 * (c % 4))));
    // Pixel (x, y) takes (9 + x/2 + y) mod 16. The 32-pixel row 0 runs 9, 9, 10, 10 … 15, 15, 0, 0
    // … 8, 8, so index 9 is met first and 0 only after 15.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, uint8_t((9 + x / 2 + y) % 16));
    return picture;
}

// A 24-bit BMP: pixels without a colour table.
std::vector<uint8_t> trueColourBmp()
{
    const int width = 2;
    const int height = 2;
    // 54 header bytes, then 16 bytes of pixels: each 2-pixel row is 6 bytes padded to 8, times 2
    // rows. The total of 70 fits the single size byte written next.
    std::vector<uint8_t> file(54 + 16, 0);
    file[0] = 'B';
    file[1] = 'M';
    file[2] = uint8_t(file.size());
    // Standard BMP header fields: pixel data at offset 54 and a 40-byte info header, then width,
    // height, one plane and 24 bits per pixel.
    file[10] = 54;
    file[14] = 40;
    file[18] = width;
    file[22] = height;
    file[26] = 1;
    file[28] = 24;
    // Filler i·37 cut to a byte; 37 is odd, so the 16 pixel bytes all differ.
    for (size_t i = 54; i < file.size(); ++i)
        file[i] = uint8_t(i * 37);
    return file;
}

using KeepColourOrder = EditorFixture;

TEST_F(KeepColourOrder, APalettedFileKeepsItsIndicesAndColoursWhenAsked)
{
    openSample();
    const IndexedImage picture = paletteOrderedPicture();
    const std::string path = dir.file("ordered.png");
    ASSERT_TRUE(WritePng(picture, path, picture.width, picture.height));
    MonsterPage& page = editor->monsterPage();

    editor->settings().keepColorOrder = true;
    const std::string note = page.importHandler()->preview(path).note;
    // The note must end with this 32-character sentence. A note shorter than 32 characters makes
    // substr throw, which also fails the test.
    EXPECT_EQ(note.substr(note.size() - 32), "The file's colour order is kept.") << note;
    ASSERT_TRUE(page.importHandler()->accept(path));
    const MonsterGraphic& entry = editor->data().monsters().graphic(0);
    // Index 9 at (0, 0) shows the file's index was kept rather than renumbered.
    EXPECT_EQ(entry.picture().pixel(0, 0), 9);
    // Each kept palette entry must equal nearestGameColour of the file's entry at the same index,
    // not the raw file colour.
    for (int c = 1; c < 16; ++c)
        EXPECT_EQ(entry.paletteColour(c), nearestGameColour(picture.palette[size_t(c)])) << "colour " << c;

}

TEST_F(KeepColourOrder, AnEightBitFileKeepsItsTableOrderOnlyWhenAsked)
{
    // Pillow's 8-bit BMP: its table starts with magenta, black, white, but the pixels
    // meet other colours first.
    openSample();
    const std::string path = std::string(QUILLFERN_TEST_DATA_DIR) + "/generated/bmp/pil_order_p8.bmp";
    CharacterPage& page = editor->characterPage();
    editor->settings().keepColorOrder = true;
    ASSERT_TRUE(page.importHandler()->accept(path));
    const auto& kept = editor->data().characters().ownPalette(0);
    // Each as the game stores and shows it.
    EXPECT_EQ(kept[0], RgbColor(248, 0, 248));
    EXPECT_EQ(kept[1], RgbColor(0, 0, 0));
    EXPECT_EQ(kept[2], RgbColor(248, 248, 248));

    // Importing the same file again with the setting off replaces palette 0, and its first entry
    // must no longer be magenta.
    editor->settings().keepColorOrder = false;
    ASSERT_TRUE(page.importHandler()->accept(path));
    EXPECT_NE(editor->data().characters().ownPalette(0)[0], RgbColor(248, 0, 248))
        << "the ordinary import numbers colours by first appearance";
}

TEST_F(KeepColourOrder, AFileWithoutAColourTableIsRefusedNeverReadTheOrdinaryWay)
{
    openSample();
    const std::string path = dir.file("true.bmp");
    ASSERT_TRUE(writeFileBytes(path, trueColourBmp()));
    editor->settings().keepColorOrder = true;
    PortraitPage& page = editor->portraitPage();
    // Portrait 0's pixels before the attempt, compared after the refused accept to show nothing
    // was written.
    const std::vector<uint8_t> before = editor->data().portraits().portrait(0).image.pixels;

    const ImportPreview preview = page.importHandler()->preview(path);
    EXPECT_NE(preview.note.find("no colour table"), std::string::npos) << preview.note;
    EXPECT_FALSE(page.importHandler()->accept(path));
    EXPECT_EQ(ui.toldIcons.back(), MessageIcon::Warning);
    EXPECT_EQ(editor->data().portraits().portrait(0).image.pixels, before);
    // The refused import also leaves no undo step.
    EXPECT_FALSE(page.canUndo());

    // The refusal belongs to the keep-order mode alone: with the setting off, accept succeeds on
    // the same bytes.
    editor->settings().keepColorOrder = false;
    EXPECT_TRUE(page.importHandler()->accept(path)) << "unchecked, the same file imports";
}

} // namespace
