/*
 * Exercises the editor's single undo history over the monster, esper, portrait and character
 * pages, using EditorFixture and its scripted user interface. Each kind of edit must make exactly
 * one named step, show the changed title and Edit menu at once, and undo and redo to the exact
 * bytes. fingerprint and monsterPictures reduce the data sets to byte vectors for comparison.
 * ShownDocument records what a window would read at each repaint request. The stroke and click
 * helpers drive a page as a mouse would. Further tests cover changes outside an edit, shared slots
 * and palettes, cancelled dialogs, redo clearing, the saved point across saves and pages,
 * reopening and history depth.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editor_fixture.h"
#include "support/banded_picture.h"

namespace {

// Everything a step may change, byte for byte: pictures, palettes, palette choices,
// slots, records and molds of all three sets.
std::vector<uint8_t> fingerprint(const GameData& data)
{
    std::vector<uint8_t> bytes;
    // Appends count raw bytes from any object, so fields of any type go into one vector.
    const auto add = [&bytes](const void* from, size_t count) {
        const auto* start = static_cast<const uint8_t*>(from);
        bytes.insert(bytes.end(), start, start + count);
    };
    const MonsterSet& monsters = data.monsters();
    for (const MonsterGraphic& entry : monsters.graphics) {
        add(entry.picture().pixels.data(), entry.picture().pixels.size());
        // Only the first colorCount palette entries are taken.
        add(entry.picture().palette.data(), sizeof(RgbColor) * size_t(entry.picture().colorCount));
        // Record fields gathered as ints, with isLarge widened from bool, so one add covers them
        // all.
        const int fields[] = {entry.slotIndex, entry.paletteIndex, entry.colourCount(), entry.moldIndex(), entry.isLarge()};
        add(fields, sizeof(fields));
    }
    // sizeof of the whole table adds every entry in one call.
    add(monsters.paletteTable.data(), sizeof(monsters.paletteTable));
    const int slotCount = monsters.slotCount();
    // The slot count goes in too, so adding or dropping a slot changes the bytes even when the
    // slots present match.
    add(&slotCount, sizeof(slotCount));
    for (int s = 0; s < slotCount; ++s)
        add(monsters.slots[size_t(s)].data.data(), monsters.slots[size_t(s)].data.size());
    for (const auto& mold : monsters.smallMolds)
        add(mold.data(), mold.size());
    for (const auto& mold : monsters.largeMolds)
        add(mold.data(), mold.size());
    const PortraitSet& portraits = data.portraits();
    for (int p = 0; p < PortraitSet::portraitCount; ++p) {
        add(portraits.portrait(p).image.pixels.data(), portraits.portrait(p).image.pixels.size());
        // Sixteen colours per portrait picture.
        add(portraits.picture(p).palette.data(), 16 * sizeof(RgbColor));
        add(&portraits.portrait(p).paletteIndex, 1);
    }
    add(portraits.palettes.data(), sizeof(portraits.palettes));
    const CharacterSpriteSet& characters = data.characters();
    // The character tiles as one raw block.
    add(characters.graphics.data(), characters.graphics.size());
    for (const CharacterSprite& sprite : characters.sprites)
        add(&sprite.paletteIndex, 1);
    add(characters.palettes.data(), sizeof(characters.palettes));
    return bytes;
}

// What the user sees of the monsters: every entry's picture and colours.
std::vector<uint8_t> monsterPictures(const GameData& data)
{
    std::vector<uint8_t> bytes;
    // Unlike fingerprint, this leaves out slot numbers and records, so it stays equal when a save
    // renumbers slots but the pictures look the same.
    for (const MonsterGraphic& entry : data.monsters().graphics) {
        bytes.insert(bytes.end(), entry.picture().pixels.begin(), entry.picture().pixels.end());
        for (int c = 0; c < entry.colourCount(); ++c) {
            const RgbColor colour = entry.paletteColour(c);
            // The colour the entry shows, read through its palette choice.
            bytes.insert(bytes.end(), {colour.red, colour.green, colour.blue});
        }
    }
    return bytes;
}

// One case: the test name, the tab to show, the step's Edit menu name, and the action to run.
struct StepCase {
    const char* name;
    PictureKind tab;
    const char* label; // the step's name in the Edit menu
    std::function<void(EditorFixture&)> step;
};

// What the window shows of the document: it reads the title and the Edit menu when a
// page asks for a repaint. Read at the moment of the request, the latest a window
// could read them early, so a state change that no request follows shows up as a
// stale title or Undo entry.
struct ShownDocument {
    std::string title;
    bool undoEnabled = false;
    std::string undoText;
    std::string redoText;
    int repaints = 0;

    // Installs the callback on every kind's page, not only the shown one, because an undo may
    // bring another page to the front. The callback keeps a reference to editor, which must
    // outlive the pages' use of it.
    void follow(Editor& editor)
    {
        for (const PictureKindInfo& kind : pictureKinds)
            editor.pageFor(kind.kind).setRepaintRequest([this, &editor] {
                title = editor.windowTitle();
                undoEnabled = editor.canUndo();
                undoText = editor.undoLabel();
                redoText = editor.redoLabel();
                ++repaints;
            });
    }
};

class UndoStep : public EditorFixture, public testing::WithParamInterface<StepCase> {};

void stroke(EditorPage& page, int colour)
{
    page.clickStrip(colour * 18 + 2, 5);
    page.pressView(0, 0);
    page.dragView(200, 150);
    page.releaseView();
}

// One press and release on a pixel whose colour differs from the chosen one.
void brushClick(EditorPage& page, const IndexedImage& shown)
{
    // Chooses 7 when pixel (1,1) already is 6 and 6 otherwise, so the click always changes the
    // pixel.
    const int colour = shown.pixel(1, 1) == 6 ? 7 : 6;
    page.clickStrip(colour * 18 + 2, 5);
    // magnification + 1 in view coordinates falls on picture pixel (1,1).
    page.pressView(page.magnification() + 1, page.magnification() + 1);
    page.releaseView();
}

void sliderDrag(EditorPage& page)
{
    page.clickStrip(3 * 18 + 2, 5);
    page.moveSlider(0, 4);
    page.moveSlider(0, 9);
    page.moveSlider(2, 30);
    page.endSliderDrag();
}

// Writes a banded picture of the given size and colour count as picture.png in the test folder.
// EXPECT_TRUE reports a failed write but still returns the path.
std::string pictureFile(EditorFixture& f, int width, int height, int colours)
{
    const std::string path = f.dir.file("picture.png");
    EXPECT_TRUE(writeBandedPicture(path, width, height, colours));
    return path;
}

// A GIMP palette of 16 colours none of the sample's palettes holds.
std::string paletteFile(EditorFixture& f)
{
    std::string text = "GIMP Palette\n";
    for (int c = 0; c < 16; ++c)
        text += std::to_string(255 - 3 * c) + " " + std::to_string(7 * c) + " 77\n";
    const std::string path = f.dir.file("colours.gpl");
    EXPECT_TRUE(writeFileBytes(path, std::vector<uint8_t>(text.begin(), text.end())));
    return path;
}

// The monster page shows an edit in the other entries of a slot once it decodes them
// again (on the next entry change); undo and redo decode them at once.
std::vector<uint8_t> settledFingerprint(GameData& data)
{
    return fingerprint(data);
}

// Each kind of edit as the first one after opening the ROM, and the name the Edit
// menu gives its step.
TEST_P(UndoStep, FirstEditIsOneStepShownAtOnceAndUndoneExactly)
{
    openSample();
    editor->switchPage(GetParam().tab);
    EditorPage& page = *editor->currentPage();
    ShownDocument shown;
    shown.follow(*editor);
    const std::string cleanTitle = editor->windowTitle();
    // Checked before the step so the later comparison with cleanTitle + "*" starts from a title
    // without the change mark.
    ASSERT_EQ(cleanTitle.back(), 'c') << cleanTitle;
    const std::vector<uint8_t> before = fingerprint(editor->data());
    // The step runs after follow, so each repaint request it makes updates shown.
    GetParam().step(*this);
    const std::vector<uint8_t> after = settledFingerprint(editor->data());
    ASSERT_NE(before, after) << "the step changed nothing";
    ASSERT_TRUE(page.canUndo());
    EXPECT_EQ(page.history()->stepCount(), 1u) << "one step, not one per pixel or slider move";
    EXPECT_TRUE(page.isDirty());
    // Reads shown, not editor->windowTitle(), so a change that sends no repaint request fails here
    // with a stale title.
    EXPECT_EQ(shown.title, cleanTitle + "*") << "the title shows the change from the first edit on";
    EXPECT_TRUE(shown.undoEnabled) << "Edit > Undo is offered from the first edit on";
    const std::string label = GetParam().label;
    EXPECT_EQ(shown.undoText, "Undo " + label);
    EXPECT_EQ(shown.redoText, "Redo");

    // Undoing the single step must restore the loaded bytes exactly; with no step left the menu
    // offers plain "Undo".
    page.undo();
    EXPECT_EQ(fingerprint(editor->data()), before);
    EXPECT_FALSE(page.isDirty()) << "back at the loaded state";
    EXPECT_EQ(shown.title, cleanTitle);
    EXPECT_FALSE(shown.undoEnabled);
    EXPECT_EQ(shown.undoText, "Undo");
    EXPECT_EQ(shown.redoText, "Redo " + label);
    EXPECT_TRUE(page.canRedo());
    // Redo must bring back the exact bytes the step made.
    page.redo();
    EXPECT_EQ(fingerprint(editor->data()), after);
    EXPECT_TRUE(page.isDirty());
    EXPECT_FALSE(page.canRedo());
    EXPECT_EQ(shown.undoText, "Undo " + label);
    EXPECT_EQ(shown.redoText, "Redo");
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, UndoStep,
    testing::Values(
        StepCase{"MonsterBrushClick", PictureKind::Monster, "Brush Stroke",
                 [](EditorFixture& f) { brushClick(f.editor->monsterPage(), f.editor->data().monsters().graphic(0).picture()); }},
        StepCase{"PortraitBrushClick", PictureKind::Portrait, "Brush Stroke",
                 [](EditorFixture& f) {
                     brushClick(f.editor->portraitPage(), f.editor->data().portraits().portrait(0).image);
                 }},
        StepCase{"CharacterBrushClick", PictureKind::Character, "Brush Stroke",
                 [](EditorFixture& f) {
                     brushClick(f.editor->characterPage(), f.editor->data().characters().picture(0, 0));
                 }},
        StepCase{"MonsterBrushStroke", PictureKind::Monster, "Brush Stroke", [](EditorFixture& f) { stroke(f.editor->monsterPage(), 5); }},
        StepCase{"MonsterEraserStroke", PictureKind::Monster, "Eraser Stroke",
                 [](EditorFixture& f) {
                     f.editor->monsterPage().selectTool(EditTool::Eraser);
                     stroke(f.editor->monsterPage(), 0);
                 }},
        StepCase{"MonsterSliderDrag", PictureKind::Monster, "Change Palette Colour", [](EditorFixture& f) { sliderDrag(f.editor->monsterPage()); }},
        StepCase{"MonsterTransparent", PictureKind::Monster, "Set Transparent Colour",
                 [](EditorFixture& f) {
                     // Selects colour 2 on the strip, then makes it the transparent one.
                     f.editor->monsterPage().clickStrip(2 * 18 + 2, 5);
                     f.editor->monsterPage().clickTransparent();
                 }},
        StepCase{"MonsterClear", PictureKind::Monster, "Clear Image",
                 [](EditorFixture& f) {
                     // Clear asks OK or Cancel first; the scripted true lets it go ahead, since an
                     // empty queue would cancel.
                     f.ui.okCancelAnswers.push_back(true);
                     f.editor->monsterPage().clear();
                 }},
        StepCase{"MonsterFlip", PictureKind::Monster, "Flip Vertical", [](EditorFixture& f) { f.editor->monsterPage().flip(FlipDirection::Vertical); }},
        StepCase{"MonsterImport", PictureKind::Monster, "Import Picture",
                 [](EditorFixture& f) { f.editor->monsterPage().importHandler()->accept(pictureFile(f, 100, 40, 5)); }},
        StepCase{"MonsterImportDialog", PictureKind::Monster, "Import Picture",
                 [](EditorFixture& f) {
                     // The scripted list is what runImportDialog offers to the page's handler.
                     f.ui.importFiles.push_back({pictureFile(f, 100, 40, 5)});
                     f.editor->monsterPage().importFile();
                 }},
        StepCase{"MonsterPaste", PictureKind::Monster, "Paste Picture", [](EditorFixture& f) { f.editor->pastePicture(readFileBytes(pictureFile(f, 30, 50, 4))); }},
        StepCase{"MonsterCopy", PictureKind::Monster, "Copy Image",
                 [](EditorFixture& f) {
                     // Copies from entry 7 into the current one.
                     f.ui.copySources.push_back(7);
                     f.editor->monsterPage().copy();
                 }},
        StepCase{"MonsterPaletteImport", PictureKind::Monster, "Import Palette",
                 [](EditorFixture& f) { f.editor->monsterPage().importPalette(paletteFile(f)); }},
        StepCase{"MonsterNewImage", PictureKind::Monster, "New Image", [](EditorFixture& f) { f.editor->monsterPage().newImage(); }},
        StepCase{"MonsterImageList", PictureKind::Monster, "Change Image", [](EditorFixture& f) { f.editor->monsterPage().selectImage(3); }},
        StepCase{"MonsterPaletteList", PictureKind::Monster, "Change Palette", [](EditorFixture& f) { f.editor->monsterPage().selectPalette(100); }},
        StepCase{"MonsterSizeList", PictureKind::Monster, "Change Size",
                 [](EditorFixture& f) {
                     MonsterPage& page = f.editor->monsterPage();
                     // 1 - item switches between list items 0 and 1.
                     page.selectSize(1 - page.monsterControls().sizeItem);
                 }},
        StepCase{"MonsterDepthList", PictureKind::Monster, "Change Colour Depth",
                 [](EditorFixture& f) {
                     MonsterPage& page = f.editor->monsterPage();
                     page.selectDepth(1 - page.monsterControls().depthItem);
                 }},
        StepCase{"EsperBrushStroke", PictureKind::Esper, "Brush Stroke", [](EditorFixture& f) { stroke(f.editor->monsterPage(), 3); }},
        StepCase{"PortraitBrushStroke", PictureKind::Portrait, "Brush Stroke", [](EditorFixture& f) { stroke(f.editor->portraitPage(), 6); }},
        StepCase{"PortraitSliderDrag", PictureKind::Portrait, "Change Palette Colour", [](EditorFixture& f) { sliderDrag(f.editor->portraitPage()); }},
        StepCase{"PortraitTransparent", PictureKind::Portrait, "Set Transparent Colour",
                 [](EditorFixture& f) {
                     f.editor->portraitPage().clickStrip(4 * 18 + 2, 5);
                     f.editor->portraitPage().clickTransparent();
                 }},
        StepCase{"PortraitClear", PictureKind::Portrait, "Clear Image",
                 [](EditorFixture& f) {
                     f.ui.okCancelAnswers.push_back(true);
                     f.editor->portraitPage().clear();
                 }},
        StepCase{"PortraitFlip", PictureKind::Portrait, "Flip Horizontal", [](EditorFixture& f) { f.editor->portraitPage().flip(FlipDirection::Horizontal); }},
        StepCase{"PortraitImport", PictureKind::Portrait, "Import Picture",
                 [](EditorFixture& f) { f.editor->portraitPage().importHandler()->accept(pictureFile(f, 40, 33, 9)); }},
        StepCase{"PortraitPaste", PictureKind::Portrait, "Paste Picture", [](EditorFixture& f) { f.editor->pastePicture(readFileBytes(pictureFile(f, 40, 40, 6))); }},
        StepCase{"PortraitCopy", PictureKind::Portrait, "Copy Image",
                 [](EditorFixture& f) {
                     f.ui.copySources.push_back(5);
                     f.editor->portraitPage().copy();
                 }},
        StepCase{"PortraitPaletteImport", PictureKind::Portrait, "Import Palette",
                 [](EditorFixture& f) { f.editor->portraitPage().importPalette(paletteFile(f)); }},
        StepCase{"PortraitPaletteList", PictureKind::Portrait, "Change Palette",
                 [](EditorFixture& f) {
                     PortraitPage& page = f.editor->portraitPage();
                     // The next palette in the list, wrapping to 0 after the last.
                     page.selectPalette((page.paletteItem() + 1) % PortraitSet::paletteCount);
                 }},
        StepCase{"PortraitRawImport", PictureKind::Portrait, "Import Picture",
                 [](EditorFixture& f) {
                     const std::string bin = f.dir.file("face.bin");
                     // Exports portrait 9's raw data, then imports it into the current portrait as
                     // a step.
                     ASSERT_TRUE(f.editor->data().portraits().exportRaw(9, bin).ok);
                     f.editor->portraitPage().importRaw(bin);
                 }},
        StepCase{"CharacterBrushStroke", PictureKind::Character, "Brush Stroke", [](EditorFixture& f) { stroke(f.editor->characterPage(), 7); }},
        StepCase{"CharacterSheetClickThenPaint", PictureKind::Character, "Brush Stroke",
                 [](EditorFixture& f) {
                     // Clicks a point of the sheet preview away from its origin before painting,
                     // so the stroke follows a preview selection.
                     f.editor->characterPage().clickPreview(16 * 3 + 2, 24 + 2);
                     stroke(f.editor->characterPage(), 9);
                 }},
        StepCase{"CharacterPaste", PictureKind::Character, "Paste Picture", [](EditorFixture& f) { f.editor->pastePicture(readFileBytes(pictureFile(f, 128, 128, 16))); }},
        StepCase{"CharacterSliderDrag", PictureKind::Character, "Change Palette Colour", [](EditorFixture& f) { sliderDrag(f.editor->characterPage()); }},
        StepCase{"CharacterTransparent", PictureKind::Character, "Set Transparent Colour",
                 [](EditorFixture& f) {
                     f.editor->characterPage().clickStrip(5 * 18 + 2, 5);
                     f.editor->characterPage().clickTransparent();
                 }},
        StepCase{"CharacterClear", PictureKind::Character, "Clear Image",
                 [](EditorFixture& f) {
                     f.ui.okCancelAnswers.push_back(true);
                     f.editor->characterPage().clear();
                 }},
        StepCase{"CharacterFlip", PictureKind::Character, "Flip Vertical", [](EditorFixture& f) { f.editor->characterPage().flip(FlipDirection::Vertical); }},
        StepCase{"CharacterImport", PictureKind::Character, "Import Picture",
                 [](EditorFixture& f) {
                     f.editor->characterPage().importHandler()->accept(pictureFile(f, 128, 120, 12));
                 }},
        StepCase{"CharacterPaletteImport", PictureKind::Character, "Import Palette",
                 [](EditorFixture& f) { f.editor->characterPage().importPalette(paletteFile(f)); }},
        StepCase{"CharacterCopyAll", PictureKind::Character, "Copy Image",
                 [](EditorFixture& f) {
                     // Option 1 then source 4; the expected label, Copy Image, ties option 1 to
                     // copying the whole image, and the next case ties 0 to Copy Sprite.
                     f.ui.optionChoices.push_back(1);
                     f.ui.copySources.push_back(4);
                     f.editor->characterPage().copy();
                 }},
        StepCase{"CharacterCopySprite", PictureKind::Character, "Copy Sprite",
                 [](EditorFixture& f) {
                     f.ui.optionChoices.push_back(0);
                     f.ui.copySources.push_back(4);
                     f.editor->characterPage().copy();
                 }},
        StepCase{"CharacterImportFrame", PictureKind::Character, "Import Frame",
                 [](EditorFixture& f) {
                     // A 16x24 picture given to the frame handler instead of the picture handler.
                     f.editor->characterPage().frameImportHandler()->accept(pictureFile(f, 16, 24, 6));
                 }},
        StepCase{"CharacterRawImport", PictureKind::Character, "Import Picture",
                 [](EditorFixture& f) {
                     const std::string bin = f.dir.file("sprites.bin");
                     ASSERT_TRUE(f.editor->data().characters().exportRaw(6, bin).ok);
                     f.editor->characterPage().importRaw(bin);
                 }}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// A change of a data set made outside an edit would join the next step silently (or
// be lost by an undo); the debug check stops the program at the next edit instead.
struct OutsideChange {
    const char* name;
    PictureKind tab;
    std::function<void(GameData&)> change;
};

class UndoDeathTest : public EditorFixture, public testing::WithParamInterface<OutsideChange> {};

TEST_P(UndoDeathTest, AChangeOutsideAnEditStopsTheNextEditAndTheNextUndo)
{
    // The threadsafe style runs each death check in a new run of the test program, so the editor
    // is rebuilt there.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    openSample();
    editor->switchPage(GetParam().tab);
    EditorPage& page = *editor->currentPage();
    page.flip(FlipDirection::Horizontal); // the history now holds the loaded state and one step
    // Flips one bit of the data with no step to record it.
    GetParam().change(editor->data());
    const char* rule = "between edits the data sets are their history's current state";
    // EXPECT_DEATH needs the program to stop and matches the message against rule; both the next
    // edit and an undo must detect the change.
    EXPECT_DEATH(page.flip(FlipDirection::Vertical), rule);
    EXPECT_DEATH(page.undo(), rule);
}

INSTANTIATE_TEST_SUITE_P(
    EachSet, UndoDeathTest,
    testing::Values(
        OutsideChange{"MonsterSlotData", PictureKind::Monster,
                      [](GameData& d) { d.monsters().slots[4].data[3] ^= 1; }},
        OutsideChange{"MonsterRecord", PictureKind::Monster,
                      [](GameData& d) { d.monsters().graphic(12).paletteIndex ^= 1; }},
        OutsideChange{"MonsterMold", PictureKind::Monster, [](GameData& d) { d.monsters().smallMolds[1][9] ^= 1; }},
        OutsideChange{"MonsterPaletteTable", PictureKind::Monster,
                      [](GameData& d) { d.monsters().paletteTable[40].green ^= 8; }},
        OutsideChange{"PortraitPixel", PictureKind::Portrait,
                      [](GameData& d) { d.portraits().portrait(6).image.pixels[17] ^= 1; }},
        OutsideChange{"PortraitPalette", PictureKind::Portrait, [](GameData& d) { d.portraits().palettes[4][2].red ^= 8; }},
        OutsideChange{"PortraitPaletteChoice", PictureKind::Portrait,
                      [](GameData& d) { d.portraits().portrait(2).paletteIndex ^= 1; }},
        OutsideChange{"CharacterTile", PictureKind::Character,
                      [](GameData& d) { d.characters().graphics[7 * 32 * 181 + 99] ^= 1; }},
        OutsideChange{"CharacterPalette", PictureKind::Character,
                      [](GameData& d) { d.characters().palettes[9][3].blue ^= 8; }},
        OutsideChange{"CharacterPaletteChoice", PictureKind::Character,
                      [](GameData& d) { d.characters().sprites[5].paletteIndex ^= 1; }}),
    [](const testing::TestParamInfo<OutsideChange>& info) { return std::string(info.param.name); });

using UndoTest = EditorFixture;

TEST_F(UndoTest, PaintingASharedSlotIsUndoneForEveryEntryShowingIt)
{
    openSample();
    MonsterSet& monsters = editor->data().monsters();
    int first = -1;
    int second = -1;
    // Finds the first pair of entries sharing a slot; the break ends the inner loop, and second >=
    // 0 ends the outer one.
    for (int a = 0; a < MonsterSet::monsterCount && second < 0; ++a)
        for (int b = a + 1; b < MonsterSet::monsterCount; ++b)
            if (monsters.graphic(a).slotIndex == monsters.graphic(b).slotIndex) {
                first = a;
                second = b;
                break;
            }
    ASSERT_GE(second, 0) << "the sample shares slots";
    MonsterPage& page = editor->monsterPage();
    const std::vector<uint8_t> secondBefore = monsters.graphic(second).picture().pixels;
    page.selectEntry(first);
    stroke(page, 2);
    page.selectEntry(second); // decodes the shared slot: the edit shows here too
    ASSERT_NE(monsters.graphic(second).picture().pixels, secondBefore);

    // The step covers the slot, so undoing it restores the other entry's picture too.
    page.undo();
    EXPECT_EQ(monsters.graphic(second).picture().pixels, secondBefore);
    EXPECT_EQ(page.currentEntry(), first) << "undo shows the entry the step was made on";
}

TEST_F(UndoTest, SliderOnASharedPaletteIsUndoneForEveryPortraitUsingIt)
{
    openSample();
    PortraitSet& portraits = editor->data().portraits();
    portraits.portrait(4).paletteIndex = portraits.portrait(0).paletteIndex;
    // Portrait 4's palette before the drag on the page's current portrait.
    const auto otherBefore = portraits.picture(4).palette;
    sliderDrag(editor->portraitPage());
    // The drag changed portrait 4's colours because the two share a palette.
    ASSERT_NE(portraits.picture(4).palette, otherBefore);
    editor->portraitPage().undo();
    EXPECT_EQ(portraits.picture(4).palette, otherBefore);
}

// A dialog cancelled changes nothing: the title keeps no "*" and Exit asks nothing.
TEST_F(UndoTest, ACancelledImportOrCopyIsNoChange)
{
    openSample();
    ShownDocument shown;
    shown.follow(*editor);
    const std::string cleanTitle = editor->windowTitle();
    editor->monsterPage().importFile(); // the dialog is cancelled: no file to accept
    EXPECT_EQ(editor->windowTitle(), cleanTitle);
    EXPECT_FALSE(shown.undoEnabled) << "no step to undo";
    editor->switchPage(PictureKind::Portrait);
    editor->portraitPage().copy(); // cancelled too
    EXPECT_EQ(editor->windowTitle(), cleanTitle);
    // Emptied so that only questions asked by mayClose can appear.
    ui.log.clear();
    EXPECT_TRUE(editor->mayClose());
    EXPECT_TRUE(ui.log.empty()) << "nothing to ask about";
}

TEST_F(UndoTest, UndoingAnEsperStepFromTheMonstersTabShowsTheEspersTab)
{
    openSample();
    editor->switchPage(PictureKind::Esper);
    MonsterPage& page = editor->monsterPage();
    page.selectEntry(3);
    // currentEntry gives the entry behind list item 3, kept to compare after the undo.
    const int esper = page.currentEntry();
    page.flip(FlipDirection::Horizontal);
    editor->switchPage(PictureKind::Monster);
    // A different tab and entry, so the undo has to bring back all of them.
    page.selectEntry(20);

    // Undo through the editor brings back the Esper tab, the entry and its list item.
    editor->undo();
    EXPECT_EQ(editor->currentTab(), PictureKind::Esper);
    EXPECT_EQ(page.currentEntry(), esper);
    EXPECT_EQ(page.monsterControls().entryItem, 3);
    EXPECT_EQ(page.entryNames().size(), 30u) << "the esper list";
}

TEST_F(UndoTest, ANewStepClearsTheRedoHistory)
{
    openSample();
    MonsterPage& page = editor->monsterPage();
    page.flip(FlipDirection::Horizontal);
    page.flip(FlipDirection::Vertical);
    page.undo();
    ASSERT_TRUE(page.canRedo());
    // A new step after an undo drops the undone flip; the history then holds the first flip and
    // the palette change.
    page.selectPalette(3);
    EXPECT_FALSE(page.canRedo());
    EXPECT_EQ(page.history()->stepCount(), 2u);
}

// The Edit menu names the ROM's next steps, whichever page is shown: there is one
// history, and undoing a step made on another page brings that page to the front.
TEST_F(UndoTest, TheEditMenuNamesTheStepsUndoAndRedoWouldTake)
{
    // With no ROM open, both menu items carry no step name.
    EXPECT_EQ(editor->undoLabel(), "Undo") << "no ROM yet";
    EXPECT_EQ(editor->redoLabel(), "Redo");
    openSample();
    EXPECT_EQ(editor->undoLabel(), "Undo");
    MonsterPage& page = editor->monsterPage();
    page.flip(FlipDirection::Horizontal);
    ui.okCancelAnswers.push_back(true);
    page.clear();
    EXPECT_EQ(editor->undoLabel(), "Undo Clear Image");
    editor->undo();
    EXPECT_EQ(editor->undoLabel(), "Undo Flip Horizontal");
    EXPECT_EQ(editor->redoLabel(), "Redo Clear Image");

    // The history is shared, so another page shows the same labels.
    editor->switchPage(PictureKind::Portrait);
    EXPECT_EQ(editor->undoLabel(), "Undo Flip Horizontal");
    EXPECT_EQ(editor->redoLabel(), "Redo Clear Image");
    editor->undo();
    EXPECT_EQ(editor->currentPage(), &editor->monsterPage()) << "the step's page comes to the front";
    EXPECT_EQ(editor->undoLabel(), "Undo");
    EXPECT_EQ(editor->redoLabel(), "Redo Flip Horizontal");
}

// A stroke that paints no pixel of the picture is no step and no change: nothing to
// save, nothing to ask about at exit.
TEST_F(UndoTest, AnEditThatChangedNothingNamesNoStep)
{
    openSample();
    editor->switchPage(PictureKind::Portrait);
    PortraitPage& page = editor->portraitPage();
    page.setMagnification(2);
    page.pressView(200, 200); // x 100, y 100: beyond the 40x40 portrait
    page.releaseView();
    EXPECT_FALSE(page.canUndo());
    EXPECT_EQ(editor->undoLabel(), "Undo");
    EXPECT_FALSE(page.isDirty());
    ui.log.clear();
    EXPECT_TRUE(editor->mayClose());
    EXPECT_TRUE(ui.log.empty()) << "nothing to ask about";
}

TEST_F(UndoTest, UndoingBackToTheSavedStateClearsTheChangedFlag)
{
    openSample();
    PortraitPage& page = editor->portraitPage();
    page.flip(FlipDirection::Horizontal);
    // The state after the first flip becomes the saved point.
    ASSERT_TRUE(editor->document().saveRom());
    page.flip(FlipDirection::Vertical);
    EXPECT_TRUE(page.isDirty());
    page.undo();
    EXPECT_FALSE(page.isDirty()) << "back at what the file holds";
    // Undoing past the save leaves a state the file does not hold.
    page.undo();
    EXPECT_TRUE(page.isDirty()) << "before the save differs from the file";
    ui.log.clear();
    // Redo returns to the saved point, so closing asks nothing.
    page.redo();
    EXPECT_TRUE(editor->mayClose());
    EXPECT_TRUE(ui.log.empty()) << "nothing to ask about";
}

// One history for the ROM: steps on two pages are undone in the order they were made,
// and each page is changed only while its own set differs from what the file holds.
TEST_F(UndoTest, StepsOnTwoPagesShareOneHistoryAndEachSetFollowsTheSavedPoint)
{
    openSample();
    MonsterPage& monsters = editor->monsterPage();
    PortraitPage& portraits = editor->portraitPage();
    const auto portraitPixels = [&] { return editor->data().portraits().portrait(0).image.pixels; };
    const std::vector<uint8_t> monstersOpened = monsterPictures(editor->data());
    const std::vector<uint8_t> portraitOpened = portraitPixels();
    monsters.flip(FlipDirection::Horizontal);
    const std::vector<uint8_t> monstersFlipped = monsterPictures(editor->data());
    editor->switchPage(PictureKind::Portrait);
    portraits.flip(FlipDirection::Vertical);
    ASSERT_NE(portraitPixels(), portraitOpened);
    // The save renumbers the monster slots: the monsters are kept in a new form.
    ASSERT_TRUE(editor->document().saveRom());
    editor->switchPage(PictureKind::Monster);
    EXPECT_EQ(editor->undoLabel(), "Undo Flip Vertical") << "the last step, made on the other page";
    // Undoes the portrait flip only: the portrait is as opened and the monsters still flipped.
    editor->undo();
    EXPECT_EQ(editor->currentTab(), PictureKind::Portrait) << "the step's page comes to the front";
    EXPECT_EQ(portraitPixels(), portraitOpened);
    EXPECT_EQ(monsterPictures(editor->data()), monstersFlipped);
    EXPECT_TRUE(portraits.isDirty());
    EXPECT_FALSE(monsters.isDirty()) << "the monsters still hold what the file holds";

    // The monsters return to the opened pictures, which now differ from the file that holds the
    // flip.
    editor->undo();
    EXPECT_EQ(editor->currentTab(), PictureKind::Monster);
    EXPECT_EQ(monsterPictures(editor->data()), monstersOpened);
    EXPECT_TRUE(monsters.isDirty());
    EXPECT_FALSE(editor->canUndo());

    // Two redos return to the saved point, where neither set differs from the file.
    editor->redo();
    editor->redo();
    EXPECT_FALSE(monsters.isDirty());
    EXPECT_FALSE(portraits.isDirty());
    EXPECT_TRUE(editor->mayClose());
}

TEST_F(UndoTest, AMonsterSaveRenumberingSlotsKeepsTheHistoryExact)
{
    openSample();
    MonsterPage& page = editor->monsterPage();
    const std::vector<uint8_t> loaded = monsterPictures(editor->data());
    page.newImage(); // a slot of its own, numbered afresh by the save
    stroke(page, 4);
    const std::vector<uint8_t> edited = monsterPictures(editor->data());
    ASSERT_TRUE(editor->document().saveRom());
    // The save must not change what the user sees of the monsters.
    EXPECT_EQ(monsterPictures(editor->data()), edited);
    // The first undo removes the stroke and the second the new image.
    page.undo();
    page.undo();
    EXPECT_EQ(monsterPictures(editor->data()), loaded);
    // The redos must replay onto the renumbered slots and end at the saved state.
    page.redo();
    page.redo();
    EXPECT_EQ(monsterPictures(editor->data()), edited);
    EXPECT_FALSE(page.isDirty());
}

TEST_F(UndoTest, OpeningARomClearsTheHistories)
{
    openSample();
    editor->monsterPage().flip(FlipDirection::Horizontal);
    editor->portraitPage().flip(FlipDirection::Horizontal);
    // Opening another ROM with changes asks Yes, No or Cancel; the scripted No lets the open go
    // ahead without saving.
    ui.yesNoCancelAnswers.push_back(Answer::No);
    editor->openRomPath(writeSampleRom("other.smc"));
    EXPECT_FALSE(editor->monsterPage().canUndo());
    EXPECT_FALSE(editor->portraitPage().canUndo());
    EXPECT_FALSE(editor->monsterPage().isDirty());
}

TEST_F(UndoTest, KeepsAtLeastAHundredSteps)
{
    openSample();
    PortraitPage& page = editor->portraitPage();
    const std::vector<uint8_t> loaded = fingerprint(editor->data());
    const IndexedImage& picture = editor->data().portraits().portrait(0).image;
    for (int i = 0; i < 100; ++i) {
        // x runs 0 to 39 and y is 0, 7 or 14 for i / 40 = 0, 1, 2, so the 100 clicks hit 100
        // different pixels; i = 85 is pixel (5, 14).
        const int x = i % 40;
        const int y = 7 * (i / 40);
        // For pixel p in 0..15, 1 + p % 15 is p + 1 for p up to 14 and 1 for p = 15. For example,
        // p = 14 gives 15 and p = 15 gives 1, so the colour always differs.
        const int colour = 1 + picture.pixel(x, y) % 15; // always another colour
        page.clickStrip(colour * 18 + 2, 5);
        page.pressView(x * page.magnification(), y * page.magnification());
        page.releaseView();
    }
    int undone = 0;
    while (page.canUndo()) {
        page.undo();
        ++undone;
    }
    // All 100 steps can be undone and reach the loaded bytes, so the history keeps at least 100
    // steps.
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(fingerprint(editor->data()), loaded);
}

} // namespace
