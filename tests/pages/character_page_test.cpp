/*
 * Tests the editor's character page on the sample ROM: picking sprites on the sheet preview, the
 * scroll range and grids of the magnified view, and painting, erasing, clearing and copying
 * sprites. It also covers exporting and importing whole sheets and single frames, palette edits
 * and palette choices, and saving characters whose graphics overlap. Most cases drive the page as
 * a user would, with clicks on the preview, the colour strip and the view. They then check the
 * sprite set the editor holds, the rendered surfaces, or the scripted user interface's log and
 * queued answers. The second group runs the same page with field sets, which have more poses and
 * choose among field palettes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "image/load_image_file.h"
#include "image/png_file.h"
#include "pages/document/settings.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/characters/sprite_sheet.h"
#include "support/rom_builder.h"
#include "view_grid_check.h"

namespace {

// Width of one cell of the colour strip: a click at index * 18 + 5 lands inside the cell of colour
// index.
constexpr int stripCell = 18;
// The sheet lays frames eight to a row, so sprite n starts at (16 * (n % 8), 24 * (n / 8)); sprite
// 21, for example, starts at (80, 48).
constexpr int spriteWidth = 16;
constexpr int spriteHeight = 24;

// What a character's 40 sprites show: every pixel's colour, frame by frame.
std::vector<uint32_t> spriteColours(const CharacterSpriteSet& set, int character)
{
    // Each frame's pixels are turned into ARGB through that frame's own palette, frame after
    // frame. Two sets compare equal only when every pixel shows the same colour, whatever its
    // number.
    std::vector<uint32_t> colours;
    for (int f = 0; f < CharacterSprite::frameCount; ++f) {
        const IndexedImage frame = set.picture(character, f);
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                colours.push_back(frame.palette[frame.pixel(x, y)].toArgb());
    }
    return colours;
}

std::vector<uint8_t> spriteIndices(const CharacterSpriteSet& set, int character)
{
    // Keeps the raw colour numbers: a palette change leaves the result as it was, while a
    // repainted pixel changes it.
    std::vector<uint8_t> indices;
    for (int f = 0; f < CharacterSprite::frameCount; ++f) {
        const IndexedImage frame = set.picture(character, f);
        indices.insert(indices.end(), frame.pixels.begin(), frame.pixels.end());
    }
    return indices;
}

// The sample ROM opened with the character page on Terra, sprite 0, at the default
// magnification 10. In the sample, characters c and c + 9 share palette c mod 9.
class CharacterPageTest : public EditorFixture {
protected:
    void SetUp() override { openSample(); }

    CharacterPage& page() { return editor->characterPage(); }
    CharacterSpriteSet& characters() { return editor->data().characters(); }
    // Clicks 5 pixels into the cell of colour index and 10 down, which selects that colour for the
    // brush.
    void selectColour(int index) { page().clickStrip(index * stripCell + 5, 10); }
};

struct SheetClick {
    int x;
    int y;
    int expectedSprite;
};

class CharacterSheetClick : public CharacterPageTest, public testing::WithParamInterface<SheetClick> {};

TEST_P(CharacterSheetClick, SelectsTheSpriteUnderThePointer)
{
    page().clickPreview(spriteWidth * 5 + 3, spriteHeight * 2 + 3); // sprite 21 first
    ASSERT_EQ(page().selectedSprite(), 21);
    page().clickPreview(GetParam().x, GetParam().y);
    EXPECT_EQ(page().selectedSprite(), GetParam().expectedSprite);
}

// (17, 30) lies in column 1 of row 1, sprite 9. (127, 119) is the last pixel of sprite 39. Clicks
// that select nothing leave sprite 21, chosen first for that reason.
INSTANTIATE_TEST_SUITE_P(Points, CharacterSheetClick,
                         testing::Values(SheetClick{17, 30, 9}, SheetClick{0, 0, 0}, SheetClick{127, 119, 39},
                                         // rows 120-127 hold no sprite: they pick row 4
                                         SheetClick{0, 120, 32}, SheetClick{40, 127, 34},
                                         // the right edge selects nothing
                                         SheetClick{128, 30, 21}, SheetClick{-1, 30, 21}));

TEST_F(CharacterPageTest, TheWhiteFrameFollowsTheSelection)
{
    constexpr uint32_t white = 0xFFFFFFFFu;
    page().clickPreview(17, 30);
    page().render();
    const Surface& sheet = page().previewSurface();
    // Sprite 9's cell is (16, 24)-(31, 47); the game's colours never reach 255.
    EXPECT_EQ(sheet.pixel(16, 24), white);
    EXPECT_EQ(sheet.pixel(31, 47), white);
    // (16, 40) is on the frame's left edge and (20, 30) lies inside the cell, so the frame is an
    // outline, not a fill.
    EXPECT_EQ(sheet.pixel(16, 40), white);
    EXPECT_NE(sheet.pixel(20, 30), white);
    EXPECT_NE(sheet.pixel(0, 0), white) << "sprite 0 is no longer framed";
    EXPECT_NE(sheet.pixel(15, 23), white);
}

// A set showing more than 40 poses has a sheet taller than the preview's 128x128 room.
// The preview shows it whole, shrunk to that height, and a press anywhere on a picture
// as shown picks that picture.
class TallSheetPreview : public EditorFixture {
protected:
    // Set 22 is given extra tiles so that its sheet outgrows the preview.
    static constexpr int tallSet = 22;

    void SetUp() override
    {
        // Set 22's tiles run on to set 26's when the sets between start where 26 does.
        RomBuilder rom = sample.build();
        constexpr uint32_t low = CharacterSpriteSet::addressLowOffset;
        constexpr uint32_t bank = CharacterSpriteSet::addressBankOffset;
        // Sets 23-25 each take set 26's address word and bank byte. Reading the word as its low
        // byte plus its high byte shifted by 8 copies the little-endian address unchanged.
        for (uint32_t s = tallSet + 1; s < 26; ++s) {
            rom.putWord(low + 2 * s, uint16_t(rom.byteAt(low + 2 * 26) | rom.byteAt(low + 2 * 26 + 1) << 8));
            rom.putByte(bank + 2 * s, rom.byteAt(bank + 2 * 26));
        }
        const std::string path = dir.file("tall.smc");
        ASSERT_TRUE(rom.writeTo(path, true));
        editor->openRomPath(path);
        ASSERT_TRUE(editor->romLoaded()) << testing::PrintToString(ui.log);
        editor->switchPage(PictureKind::Character);
        page().selectCharacter(tallSet);
        geometry = sheetGeometry(editor->data().characters(), tallSet);
        // The tests need a sheet taller than the preview side; otherwise no shrinking would take
        // place.
        ASSERT_GT(geometry.height, CharacterPage::sheetSide);
    }

    CharacterPage& page() { return editor->characterPage(); }
    // The preview pixel that shows sheet pixel (x, y) first.
    int shown(int sheetPixel) const
    {
        // Rounds up to the first preview pixel whose sheet pixel, p * height / sheetSide, reaches
        // the given one. With a sheet 160 high, sheet pixel 24 gives (3072 + 159) / 160 = 20:
        // preview pixel 20 shows sheet pixel 25, and pixel 19 shows 23.
        return (sheetPixel * CharacterPage::sheetSide + geometry.height - 1) / geometry.height;
    }

    // Filled in by SetUp from the tall set; shown() reads it.
    SheetGeometry geometry;
};

TEST_F(TallSheetPreview, ShowsTheWholeSheetShrunkAndAPressPicksThePictureShown)
{
    const CharacterSpriteSet& characters = editor->data().characters();
    const int count = characters.pictureCount(tallSet);
    page().render();
    const Surface& preview = page().previewSurface();
    ASSERT_EQ(preview.width, CharacterPage::sheetSide);
    ASSERT_EQ(preview.height, CharacterPage::sheetSide);
    // Each preview pixel is the sheet's pixel under it, the lowest rows included; the
    // white frame (a colour the game's never reach) is left out.
    const IndexedImage sheet = composeSpriteSheet(characters, tallSet);
    const int rows = geometry.height;
    for (int y = 0; y < preview.height; ++y)
        for (int x = 0; x < preview.width; ++x) {
            // The integer scaling the preview is expected to use: preview pixel x shows sheet
            // pixel x * height / 128, the same for both axes.
            const int sheetX = x * rows / preview.height;
            const int sheetY = y * rows / preview.height;
            // Skipped: points past the sheet's width, transparent colour 0, and the white frame
            // pixels.
            if (!sheet.contains(sheetX, sheetY) || sheet.pixel(sheetX, sheetY) == 0 || preview.pixel(x, y) == 0xFFFFFFFFu)
                continue;
            ASSERT_EQ(preview.pixel(x, y), sheet.palette[sheet.pixel(sheetX, sheetY)].toArgb()) << x << "," << y;
        }

    // Runs from the last picture down, so each pick has to move the selection away from the
    // picture before.
    for (int picture = count - 1; picture >= 0; --picture) {
        // The picture's first and last preview pixels both pick it.
        const int left = shown(geometry.pictureX(picture));
        const int top = shown(geometry.pictureY(picture));
        // One before the first preview pixel of the next picture, so right and bottom are the last
        // preview pixels that still show this one.
        const int right = shown(geometry.pictureX(picture) + geometry.pictureWidth) - 1;
        const int bottom = shown(geometry.pictureY(picture) + geometry.pictureHeight) - 1;
        page().clickPreview(right, bottom);
        ASSERT_EQ(page().selectedSprite(), picture);
        page().clickPreview(left, top);
        ASSERT_EQ(page().selectedSprite(), picture);
        // The frame around it is whole on the preview.
        page().render();
        EXPECT_EQ(page().previewSurface().pixel(left, top), 0xFFFFFFFFu) << picture;
        EXPECT_EQ(page().previewSurface().pixel(right, bottom), 0xFFFFFFFFu) << picture;
    }
}

TEST_F(CharacterPageTest, ArrowKeysMoveTheSelectionWithinTheSheet)
{
    // From sprite 0, (1, 1) moves one column and one row: 0 + 8 + 1 = 9. (-5, 0) from column 1
    // stops at column 0 of row 1, sprite 8. (20, 20) stops at the bottom-right, 39.
    page().moveSelection(1, 1);
    EXPECT_EQ(page().selectedSprite(), 9);
    page().moveSelection(-5, 0);
    EXPECT_EQ(page().selectedSprite(), 8);
    page().moveSelection(20, 20);
    EXPECT_EQ(page().selectedSprite(), 39);
}

struct ScrollCase {
    int magnification;
    int maxX;
    int maxY;
};

class CharacterScrollRange : public CharacterPageTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(CharacterScrollRange, FollowsHowMuchOfTheSpriteTheViewHolds)
{
    page().setMagnification(GetParam().magnification);
    const PageControls shown = page().controls();
    EXPECT_EQ(shown.scrollMaxX, GetParam().maxX);
    EXPECT_EQ(shown.scrollMaxY, GetParam().maxY);
}

// The expected maxima match a 256-pixel view that holds floor(256 / magnification) whole sprite
// pixels. At 20 that is 12, leaving 16 - 12 = 4 columns and 24 - 12 = 12 rows. At 12 it is 21
// rows, leaving 3. At 10 the whole 16x24 sprite fits.
INSTANTIATE_TEST_SUITE_P(Magnifications, CharacterScrollRange,
                         testing::Values(ScrollCase{10, 0, 0}, ScrollCase{12, 0, 3}, ScrollCase{20, 4, 12}),
                         [](const auto& info) { return "x" + std::to_string(info.param.magnification); });

TEST_F(CharacterPageTest, PixelGridCoversTheSpriteOnly)
{
    ASSERT_EQ(page().magnification(), 10);
    // grid 1 draws the pixel grid, and only at or above gridMinMag. The plain render made next is
    // the reference the grid pixels are told apart from.
    editor->settings().grid = 1;
    editor->settings().gridMinMag = 5;
    const Surface withGrid = renderedView(page());
    editor->settings().grid = 0;
    const Surface plain = renderedView(page());
    // Columns 0..160 from row 0 to 240, rows 0..240 from column 0 to 160.
    expectGridExactly(plain, withGrid,
                      [](int x, int y) { return x <= 160 && y <= 240 && (x % 10 == 0 || y % 10 == 0); });
}

TEST_F(CharacterPageTest, NoGridBelowTheMinimumMagnification)
{
    editor->settings().grid = 1;
    // A minimum of 11 is above the current magnification of 10, so no pixel may differ from the
    // plain render.
    editor->settings().gridMinMag = 11;
    const Surface withGrid = renderedView(page());
    editor->settings().grid = 0;
    expectGridExactly(renderedView(page()), withGrid, [](int, int) { return false; });
}

TEST_F(CharacterPageTest, TileGridFollowsTheVerticalScroll)
{
    editor->settings().grid = 2;
    page().setMagnification(20);
    // The scroll position counts sprite pixels: 3 at magnification 20 shifts the view by 60 screen
    // pixels, the offY of the comment below.
    page().scroll(false, ViewScroll::ToPosition, 3);
    ASSERT_EQ(page().scrollY(), 3);
    const Surface withGrid = renderedView(page());
    editor->settings().grid = 0;
    const Surface plain = renderedView(page());
    // offY = 60, T = 160: the row for k = 160 lies at 100; the one for k = 0 would be
    // replaced by 260, outside the view. The columns are not scrolled: 0 and 160.
    expectGridExactly(plain, withGrid, [](int x, int y) { return y == 100 || x == 0 || x == 160; });
}

TEST_F(CharacterPageTest, ExportedSheetImportsAsTheSameSprites)
{
    page().clickPreview(40, 50); // the selection frame must not reach the file
    const std::vector<uint32_t> before = spriteColours(characters(), 0);
    const std::string path = dir.file("Terra.png");
    ui.exportChoices.push_back(ScriptedUserInterface::ExportChoice{path, ExportFileType::Png});
    // The export takes the queued path and type from the scripted UI, which records the caption,
    // proposal and raw-pair flag it was shown.
    page().exportFile();
    EXPECT_EQ(ui.lastExportCaption, "Export character sprites");
    EXPECT_EQ(ui.lastExportProposal, dir.file("Terra.png")) << "the whole path, in the ROM's folder";
    EXPECT_TRUE(ui.lastExportAllowRaw) << "the raw pair is offered";
    EXPECT_FALSE(page().isDirty()) << "export changes nothing";

    IndexedImage written;
    ASSERT_EQ(LoadImageFile(written, path, 16, 128, 128), ImageFileResult::Ok);
    EXPECT_EQ(written.width, 128);
    EXPECT_EQ(written.height, 128);
    const IndexedImage sheet = page().exportedPicture();
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(written.GetPixelColor(x, y), sheet.palette[sheet.pixel(x, y)]) << x << "," << y;

    // The queued true confirms the clear. The clear has to change the sprites, or the import's
    // restoring them would prove nothing.
    ui.okCancelAnswers.push_back(true);
    page().clear();
    ASSERT_NE(spriteColours(characters(), 0), before);
    EXPECT_TRUE(page().importHandler()->accept(path));
    EXPECT_EQ(spriteColours(characters(), 0), before);
}

struct RoundTrip {
    const char* name;
    bool keepColourOrder;
};

class CharacterSheetRoundTrip : public CharacterPageTest, public testing::WithParamInterface<RoundTrip> {};

// Character 9 shares Terra's palette: a round trip of Terra's own sheet must leave
// character 9's colours alone, which holds only when the colour numbers come back
// as they were written.
TEST_P(CharacterSheetRoundTrip, KeepsTheColourNumbersAndTheSharedPalette)
{
    editor->settings().keepColorOrder = GetParam().keepColourOrder;
    // Character 0 is compared by colour numbers, and character 9 by colour, since a remapped
    // number could look right on Terra yet repaint the shared palette.
    const std::vector<uint8_t> indicesBefore = spriteIndices(characters(), 0);
    const std::vector<uint32_t> otherBefore = spriteColours(characters(), 9);
    const std::string path = dir.file("Terra.png");
    ui.exportChoices.push_back(ScriptedUserInterface::ExportChoice{path, ExportFileType::Png});
    page().exportFile();
    ASSERT_TRUE(page().importHandler()->accept(path));
    EXPECT_EQ(spriteIndices(characters(), 0), indicesBefore);
    EXPECT_EQ(spriteColours(characters(), 9), otherBefore);
}

INSTANTIATE_TEST_SUITE_P(Orders, CharacterSheetRoundTrip,
                         testing::Values(RoundTrip{"FirstAppearance", false}, RoundTrip{"KeepingTheFilesOrder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterPageTest, SheetImportRefusalsUseTheSheetLimits)
{
    const auto handler = page().importHandler();
    const std::string missing = dir.file("gone.png");
    // A missing file shows its label in the preview and refuses the accept. Only the two accepts
    // tell the user anything, in that order, the first with the system's error text.
    EXPECT_EQ(handler->preview(missing).sizeLabel, "Error opening image");
    EXPECT_FALSE(handler->accept(missing));
    IndexedImage tooLarge;
    // One pixel wider than the 128 limit, with a height well within it.
    tooLarge.Create(129, 24);
    const std::string large = dir.file("large.png");
    ASSERT_TRUE(WritePng(tooLarge, large, 129, 24));
    EXPECT_EQ(handler->preview(large).sizeLabel, "Image is larger than 128x128");
    EXPECT_FALSE(handler->accept(large));
    EXPECT_EQ(ui.told(), (std::vector<std::string>{"Error opening file " + missing + ": No such file or directory",
                                              "Image is larger than 128x128"}));
}

TEST_F(CharacterPageTest, ASliderChangeShowsOnEveryCharacterWithThatPalette)
{
    constexpr int colour = 4;
    // Characters 0 and 9 share a palette; character 1's colour 4 is kept to show that its palette
    // does not change.
    ASSERT_EQ(characters().sprites[9].paletteIndex, characters().sprites[0].paletteIndex);
    const RgbColor otherBefore = characters().picture(1, 0).palette[colour];
    selectColour(colour);
    // Slider 2 set to 3 gives blue 24: the slider value times 8.
    page().moveSlider(2, 3);
    page().endSliderDrag();
    const RgbColor changed = characters().displayPalette(0)[colour];
    ASSERT_EQ(changed.blue, 24);

    EXPECT_EQ(characters().picture(9, 17).palette[colour], changed);
    page().selectCharacter(9);
    page().render();
    // Character 9's strip shows the new colour, and its slider reads 3, because the palette is the
    // one just edited.
    EXPECT_EQ(page().stripSurface().pixel(colour * stripCell + 5, 10), changed.toArgb());
    EXPECT_EQ(page().controls().sliders[2], 3);
    EXPECT_EQ(characters().picture(1, 0).palette[colour], otherBefore);
}

TEST_F(CharacterPageTest, EsperTerrasFixedColoursCannotBeEdited)
{
    // Character 18's colours are fixed: for every colour the controls are disabled, and a slider
    // move, its drag end and a transparent click change neither the palette, nor the pixels, nor
    // the dirty flag.
    page().selectCharacter(18);
    const auto paletteBefore = characters().ownPalette(18);
    const std::vector<uint8_t> pixelsBefore = spriteIndices(characters(), 18);
    for (int colour = 0; colour < 16; ++colour) {
        selectColour(colour);
        EXPECT_FALSE(page().controls().colourControlsEnabled) << "colour " << colour;
        page().moveSlider(0, colour == 0 ? 31 : 0);
        page().endSliderDrag();
        page().clickTransparent();
    }
    EXPECT_EQ(characters().ownPalette(18), paletteBefore);
    EXPECT_EQ(spriteIndices(characters(), 18), pixelsBefore);
    EXPECT_FALSE(page().isDirty());

    page().selectCharacter(0);
    selectColour(1);
    EXPECT_TRUE(page().controls().colourControlsEnabled) << "Terra's colours are hers to edit";
}

struct OutsidePress {
    int viewX;
    int viewY;
};

class CharacterBrushOutside : public CharacterPageTest, public testing::WithParamInterface<OutsidePress> {};

TEST_P(CharacterBrushOutside, ChangesNeitherPixelNorPage)
{
    selectColour(3);
    const std::vector<uint8_t> before = spriteIndices(characters(), 0);
    // A press and release outside the sprite must neither paint nor select another sprite.
    page().pressView(GetParam().viewX, GetParam().viewY);
    page().releaseView();
    EXPECT_FALSE(page().isDirty());
    EXPECT_EQ(spriteIndices(characters(), 0), before);
    EXPECT_EQ(page().selectedSprite(), 0);
}

// At magnification 10 the sprite covers view columns 0-159 and rows 0-239.
INSTANTIATE_TEST_SUITE_P(Points, CharacterBrushOutside,
                         testing::Values(OutsidePress{160, 10}, OutsidePress{255, 255}, OutsidePress{10, 240}));

TEST_F(CharacterPageTest, TheSecondToolErasesInTheSelectedSprite)
{
    page().clickPreview(spriteWidth * 3 + 1, 1); // sprite 3
    const IndexedImage& sprite = characters().picture(0, 3);
    // Finds the first visible pixel of row 5, so that erasing it is a change; the row must hold
    // one, or the loop runs past the frame.
    int x = 0;
    while (sprite.pixel(x, 5) == 0)
        ++x;
    page().selectTool(EditTool::Eraser);
    // Adding 4 lands inside the 10-pixel block of sprite pixel (x, 5).
    page().pressView(x * 10 + 4, 5 * 10 + 4);
    page().releaseView();
    EXPECT_EQ(characters().pixel(0, 3, x, 5), 0);
    EXPECT_EQ(page().selectedSprite(), 3);
    EXPECT_TRUE(page().isDirty());
}

TEST_F(CharacterPageTest, ClearAsksWithTheCharactersName)
{
    page().selectCharacter(3);
    const std::vector<uint8_t> before = spriteIndices(characters(), 3);
    ui.okCancelAnswers.push_back(false);
    page().clear();
    // The question names character 3. Refusing it leaves both the sprites and the dirty flag as
    // they were.
    EXPECT_EQ(ui.log, (std::vector<std::string>{"ask: This will erase all sprites for Shadow"}));
    EXPECT_EQ(spriteIndices(characters(), 3), before);
    EXPECT_FALSE(page().isDirty());

    ui.okCancelAnswers.push_back(true);
    page().clear();
    // A confirmed clear sets every colour number of every frame to 0.
    EXPECT_EQ(spriteIndices(characters(), 3), std::vector<uint8_t>(before.size(), 0));
    EXPECT_TRUE(page().isDirty());
}

struct CopyCase {
    const char* name;
    int option;                 // -1 cancels the option dialog
    std::optional<int> source;  // nothing cancels the copy dialog
    bool opensCopyDialog;
    bool changesPage;
};

class CharacterCopy : public CharacterPageTest, public testing::WithParamInterface<CopyCase> {};

TEST_P(CharacterCopy, AsksWhatToCopyBeforeTheSource)
{
    const CopyCase& c = GetParam();
    page().clickPreview(spriteWidth * 2 + 1, 1); // sprite 2
    const std::vector<uint32_t> before = spriteColours(characters(), 0);
    ui.optionChoices.push_back(c.option);
    ui.copySources.push_back(c.source);
    page().copy();

    // The option dialog always comes first; the copy dialog opens only when an option was chosen.
    std::vector<std::string> expectedLog{"option dialog: Copy character sprite"};
    if (c.opensCopyDialog)
        expectedLog.push_back("copy dialog: Copy character sprite");
    EXPECT_EQ(ui.log, expectedLog);
    EXPECT_EQ(page().isDirty(), c.changesPage);
    // Unchanged colours are promised only when one of the dialogs was cancelled.
    if (!c.source || c.option < 0) {
        EXPECT_EQ(spriteColours(characters(), 0), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CharacterCopy,
                         testing::Values(CopyCase{"OptionCancelled", -1, 4, false, false},
                                         CopyCase{"SpriteThenCancel", 0, std::nullopt, true, false},
                                         CopyCase{"AllThenCancel", 1, std::nullopt, true, false},
                                         CopyCase{"SpriteFromLocke", 0, 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterPageTest, CopyingOneSpriteTakesItsTilesOnly)
{
    page().clickPreview(spriteWidth * 2 + 1, 1); // sprite 2
    const std::vector<uint8_t> sprite0Before(characters().picture(0, 0).pixels);
    ui.optionChoices.push_back(0);
    ui.copySources.push_back(1);
    page().copy();
    // Sprite 2 now holds the same colour numbers as character 1's sprite 2.
    EXPECT_EQ(characters().picture(0, 2).pixels, characters().picture(1, 2).pixels);
    EXPECT_EQ(characters().picture(0, 0).pixels, sprite0Before) << "sprite 0 shares no tile with sprite 2";
}

// Image > Import Frame: a 16x24 picture into the selected frame, on the character's
// own colours, one undo step; the preview says what a smaller picture does.
TEST_F(CharacterPageTest, ImportFrameTakesOnePictureIntoTheSelectedFrame)
{
    page().clickPreview(spriteWidth * 3 + 1, spriteHeight + 1); // sprite 11
    ASSERT_EQ(page().selectedSprite(), 11);
    const auto& colours = characters().displayPalette(0);
    IndexedImage frame;
    frame.Create(16, 24);
    frame.colorCount = 2;
    // A two-colour picture whose colour 1 is Terra's colour 7. The import maps it onto her palette
    // as number 7 and leaves the palette itself as it was.
    frame.palette[1] = colours[7];
    frame.setPixel(4, 4, 1);
    const std::string path = dir.file("frame.png");
    ASSERT_TRUE(WritePng(frame, path, 16, 24));
    const std::vector<uint8_t> sprite0Before(characters().picture(0, 0).pixels);
    const std::vector<uint8_t> sprite11Before(characters().picture(0, 11).pixels);
    const auto paletteBefore = characters().ownPalette(0);

    // The queued file answers the import dialog whose title is checked next.
    ui.importFiles.push_back({path});
    page().importFrame();
    EXPECT_EQ(ui.lastImportRequest.title, "Import Frame");
    const IndexedImage& imported = characters().picture(0, 11);
    EXPECT_EQ(imported.pixel(4, 4), 7);
    EXPECT_EQ(imported.pixel(5, 4), 0);
    EXPECT_EQ(characters().picture(0, 0).pixels, sprite0Before);
    EXPECT_EQ(characters().ownPalette(0), paletteBefore);
    EXPECT_TRUE(page().isDirty());
    ASSERT_TRUE(page().canUndo());
    page().undo();
    EXPECT_EQ(characters().picture(0, 11).pixels, sprite11Before);
    EXPECT_FALSE(page().canUndo()) << "one step";

    IndexedImage small;
    small.Create(8, 8);
    ASSERT_TRUE(WritePng(small, dir.file("small.png"), 8, 8));
    // The same 8x8 file gets a note from each handler, worded for its own target.
    EXPECT_EQ(page().frameImportHandler()->preview(dir.file("small.png")).note,
              "Smaller than the frame: the rest becomes blank.");
    EXPECT_EQ(page().importHandler()->preview(dir.file("small.png")).note,
              "Smaller than the sheet: the rest becomes blank.");
    EXPECT_EQ(page().importHandler()->preview(dir.file("small.png")).sizeLabel, "8 x 8");
}

// Frame 30 shows frame 5's tiles again (the sample's layout): a sheet drawing them
// differently is named in the preview before the user takes it.
TEST_F(CharacterPageTest, ThePreviewNamesFramesThatChangedASharedTileDifferently)
{
    IndexedImage sheet = composeSpriteSheet(characters(), 0);
    // Pixel (80, 0) is the top-left of frame 5 (column 5, row 0), and (96, 72) is the top-left of
    // frame 30 (column 6, row 3). Giving them two different values draws one shared tile two ways.
    const uint8_t stored = sheet.pixel(80, 0);
    sheet.setPixel(80, 0, uint8_t((stored + 1) % 16));
    ASSERT_TRUE(WritePng(sheet, dir.file("one.png"), 128, 128));
    EXPECT_EQ(page().importHandler()->preview(dir.file("one.png")).note, "") << "one frame changed: no question";
    sheet.setPixel(96, 72, uint8_t((stored + 2) % 16));
    ASSERT_TRUE(WritePng(sheet, dir.file("two.png"), 128, 128));
    EXPECT_NE(page().importHandler()->preview(dir.file("two.png")).note.find("(frames 5 and 30)"), std::string::npos);
}

// Characters 0 and 1 are given graphics that overlap: character 1 starts ten tiles
// into character 0, so character 0's tile 12 is character 1's tile 2. Saving an edit
// of character 0 must not write character 1's unchanged tiles back over it.
using CharacterSaveTest = EditorFixture;

TEST_F(CharacterSaveTest, EditSurvivesSavingOverlappingGraphics)
{
    // Tiles take 32 bytes each, so character 1's graphics begin 320 bytes into character 0's.
    sample.characters.graphicsOffset[1] = sample.characters.graphicsOffset[0] + 10 * 32;
    const std::string path = openSample();
    CharacterPage& page = editor->characterPage();
    CharacterSpriteSet& loaded = editor->data().characters();
    // Frame 2 is built from tiles 12-17; its pixel (0, 0) lies in tile 12, which is
    // character 1's frame 0 tile 2, at (0, 8) of that frame.
    ASSERT_EQ(loaded.pixel(0, 2, 0, 0), loaded.pixel(1, 0, 0, 8));
    // Adding 1 mod 16 always gives a colour other than the stored one.
    const int colour = (loaded.pixel(0, 2, 0, 0) + 1) % 16;

    page.clickPreview(spriteWidth * 2 + 1, 1);
    page.clickStrip(colour * stripCell + 5, 10);
    page.selectTool(EditTool::Brush);
    // View (2, 2) at magnification 10 is sprite pixel (0, 0) of frame 2.
    page.pressView(2, 2);
    page.releaseView();
    ASSERT_EQ(loaded.pixel(0, 2, 0, 0), colour);

    editor->saveRom();
    EXPECT_EQ(ui.told().back(), "ROM saved");
    EXPECT_FALSE(page.isDirty());

    CharacterSpriteSet reloaded;
    ASSERT_TRUE(reloaded.load(RomImage(readFileBytes(path), true)));
    EXPECT_EQ(reloaded.pixel(0, 2, 0, 0), colour);
    EXPECT_EQ(reloaded.pixel(1, 0, 0, 8), colour) << "the bytes are shared";
    EXPECT_EQ(spriteIndices(reloaded, 0), spriteIndices(loaded, 0));
    // Every other character must reload exactly as it was held in memory.
    for (int c = 2; c < CharacterSpriteSet::characterCount; ++c)
        EXPECT_EQ(spriteIndices(reloaded, c), spriteIndices(loaded, c)) << "character " << c;

    // A later save for a colour change on character 1 keeps the edit too.
    page.selectCharacter(1);
    page.clickStrip(2 * stripCell + 5, 10);
    // A palette edit alone makes the page dirty, so this save writes character 1 again after the
    // tile edit.
    page.moveSlider(0, 5);
    page.endSliderDrag();
    ASSERT_TRUE(page.isDirty());
    editor->saveRom();
    CharacterSpriteSet again;
    ASSERT_TRUE(again.load(RomImage(readFileBytes(path), true)));
    EXPECT_EQ(again.pixel(0, 2, 0, 0), colour);
}

TEST_F(CharacterSaveTest, EditsOfBothOverlappingCharactersSurviveOneSave)
{
    sample.characters.graphicsOffset[1] = sample.characters.graphicsOffset[0] + 10 * 32;
    const std::string path = openSample();
    CharacterPage& page = editor->characterPage();
    CharacterSpriteSet& loaded = editor->data().characters();
    const int colour = (loaded.pixel(0, 2, 0, 0) + 1) % 16;
    page.selectTool(EditTool::Brush);
    page.clickPreview(spriteWidth * 2 + 1, 1);
    page.clickStrip(colour * stripCell + 5, 10);
    page.pressView(2, 2); // character 0, tile 12: character 1's tile 2
    page.releaseView();
    EXPECT_EQ(loaded.pixel(1, 0, 0, 8), colour) << "character 1 shows the shared tile at once";

    // Character 1 changes too, in a tile it does not share, and is written after 0.
    page.selectCharacter(1);
    // Sprite 29 is column 5 of row 3; its pixel (15, 23) is the frame's bottom-right corner.
    page.clickPreview(spriteWidth * 5 + 1, spriteHeight * 3 + 1);
    const int other = (loaded.pixel(1, 29, 15, 23) + 1) % 16;
    page.clickStrip(other * stripCell + 5, 10);
    // The top-left screen pixel of sprite pixel (15, 23) at the current magnification.
    page.pressView(15 * page.magnification(), 23 * page.magnification());
    page.releaseView();
    editor->saveRom();

    CharacterSpriteSet reloaded;
    ASSERT_TRUE(reloaded.load(RomImage(readFileBytes(path), true)));
    EXPECT_EQ(reloaded.pixel(0, 2, 0, 0), colour) << "not overwritten by character 1's copy";
    EXPECT_EQ(reloaded.pixel(1, 29, 15, 23), other);
}

} // namespace

namespace {

constexpr int gestahl = 22;
constexpr int bandit = 49;

class FieldSetPageTest : public CharacterPageTest {};

TEST_F(FieldSetPageTest, ASetShowsItsPosesAndAPaintReachesItsTiles)
{
    page().selectCharacter(gestahl);
    const int poses = characters().pictureCount(gestahl);
    ASSERT_GT(poses, 8);
    // The sheet: eight poses to a row; a press in the second row picks pose 8 or later.
    page().clickPreview(16 * 0 + 3, 24 + 3);
    // (3, 27) lies in column 0 of row 1, which is pose 8.
    EXPECT_EQ(page().selectedSprite(), 8);
    page().clickPreview(16 * 7 + 3, 24 * 3 + 3); // below the last row: nothing there
    EXPECT_EQ(page().selectedSprite(), 8);
    // Terra's raw tiles must be unchanged: a paint on set 22 reaches only that set's tiles.
    const std::vector<uint8_t> terraBefore = characters().rawTiles(0);
    selectColour(9);
    page().pressView(0, 0);
    page().releaseView();
    EXPECT_EQ(characters().pixel(gestahl, 8, 0, 0), 9);
    EXPECT_EQ(characters().rawTiles(0), terraBefore);
    EXPECT_EQ(page().undoLabel(), "Undo Brush Stroke");
    page().undo();
    EXPECT_NE(characters().pixel(gestahl, 8, 0, 0), 9);
}

// Which field palette a set is shown in is the editor's choice: remembered, no step.
TEST_F(FieldSetPageTest, ThePaletteListChoosesTheFieldPaletteOfASet)
{
    page().selectCharacter(bandit);
    // A set lists all 32 field palettes. The choice goes to the settings under the set's number,
    // not into the sprite data.
    EXPECT_EQ(page().paletteNames().size(), 32u);
    ASSERT_TRUE(page().paletteChoosable());
    page().choosePalette(12);
    EXPECT_EQ(page().paletteItem(), 12);
    EXPECT_EQ(characters().displayPalette(bandit), characters().palettes[12]);
    EXPECT_EQ(editor->settings().fieldPalettes.at(bandit), 12);
    EXPECT_FALSE(page().canUndo());
    EXPECT_FALSE(page().isDirty());
    // An edit of a colour goes to that palette.
    selectColour(4);
    page().moveSlider(0, 3);
    page().endSliderDrag();
    // Slider 0 set to 3 gives red 3 * 8 = 24, written into palette 12 itself.
    EXPECT_EQ(characters().palettes[12][4].red, 24);

    // The choice comes back with the next ROM opened.
    editor->openRomPath(writeSampleRom("second.smc"));
    EXPECT_EQ(characters().displayPalette(bandit), characters().palettes[12]);
}

// A character's palette is the battle palette it names: 0-5, one undo step.
TEST_F(FieldSetPageTest, ACharactersBattlePaletteIsAnUndoStep)
{
    page().selectCharacter(2);
    // A character lists the six battle palettes.
    EXPECT_EQ(page().paletteNames().size(), 6u);
    page().choosePalette(5);
    EXPECT_EQ(characters().sprites[2].paletteIndex, 5);
    EXPECT_EQ(page().undoLabel(), "Undo Battle Palette");
    EXPECT_TRUE(page().isDirty());
    page().undo();
    // Undo returns character 2 to palette 2, where it started, and clears the dirty flag.
    EXPECT_EQ(characters().sprites[2].paletteIndex, 2);
    EXPECT_FALSE(page().isDirty());

    page().selectCharacter(CharacterSpriteSet::fixedPaletteCharacter);
    EXPECT_FALSE(page().paletteChoosable());
    // The fixed-colour character ignores the choice: no undo step, and its palette index stays 0.
    page().choosePalette(1);
    EXPECT_FALSE(page().canUndo()) << "no step for the fixed-colour character";
    EXPECT_EQ(characters().sprites[CharacterSpriteSet::fixedPaletteCharacter].paletteIndex, 0);
}

TEST_F(FieldSetPageTest, TheStatusLineWarnsOfColoursBattleDoesNotShow)
{
    editor->switchPage(PictureKind::Character);
    page().selectCharacter(3);
    // Every pixel of character 3 in colours 12-15 is repainted to colour 1, so the warning starts
    // out silent.
    for (int f = 0; f < CharacterSprite::frameCount; ++f)
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 16; ++x)
                if (characters().pixel(3, f, x, y) >= 12)
                    characters().setPixel(3, f, x, y, 1);
    EXPECT_EQ(page().statusNote(), "");
    // Colours 12 and up are marked on a character's strip even when no pixel uses them; 11 is not
    // marked.
    EXPECT_TRUE(page().colourMarked(12));
    EXPECT_FALSE(page().colourMarked(11));
    // One pixel in colour 14 brings the warning back, and the editor's status line shows the
    // page's note.
    characters().setPixel(3, 0, 0, 0, 14);
    EXPECT_EQ(editor->statusLine(), page().statusNote());
    EXPECT_NE(page().statusNote().find("colours 12-15"), std::string::npos);
    selectColour(13);
    // Selecting a marked colour gives a note about that colour in place of the general warning.
    EXPECT_EQ(page().statusNote(), "Colour 13: not shown in battle (battle draws shared status colours in colours 12-15).");
    page().selectCharacter(gestahl);
    EXPECT_FALSE(page().colourMarked(12)) << "only characters go into battle";
    EXPECT_EQ(page().statusNote(), "");
}

TEST_F(FieldSetPageTest, CopyOffersOnlySetsOfTheSameClass)
{
    page().selectCharacter(bandit);
    // Option 1 copies all sprites. Entry 0 of the list is the set after Bandit, so Bandit's frame
    // 0 becomes that set's.
    ui.optionChoices.push_back(1);
    ui.copySources.push_back(0);
    page().copy();
    // The list holds the other 40-tile NPCs, from the one after Bandit on.
    EXPECT_EQ(ui.log.back(), "copy dialog: Copy character sprite");
    EXPECT_EQ(characters().picture(bandit, 0).pixels, characters().picture(bandit + 1, 0).pixels);
}

} // namespace
