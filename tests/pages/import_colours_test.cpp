// The colour modes of an import on every kind of picture the editor takes: a portrait,
// a character's sprite sheet, a 16-colour and an 8-colour monster, each given a
// true-colour picture with a transparent or a coloured background. Reduce writes the
// reduced colours as an import writes its palette; the current palette leaves every
// palette byte as it was; both put the background at colour 0 and no figure pixel
// there. Also: the dialog's options, the preview, paste, refusals, the character
// whose palette is fixed and the battle-safe reduction of a playable character.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "image/colour_reduction.h"
#include "image/load_image_file.h"
#include "pages/document/settings.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/monsters/monster_set.h"
#include "rom/portraits/portrait_set.h"
#include "support/shaded_sprite.h"

namespace {

// Both monster kinds are the same large monster, shown at its 8-colour or its 16-colour depth.
enum class Kind { Portrait, CharacterSheet, Monster16, Monster8 };

// A large 16-colour monster of the sample ROM.
constexpr int largeSixteenColourEntry = 10;

// The ROM area that holds every palette of a kind (after the 512-byte copier header).
struct PaletteArea {
    // A byte offset into the whole file, the 512-byte header included.
    size_t offset;
    size_t size;
};

// Portraits have 19 palettes of 32 bytes (608), characters 32 of 32 (1024) and monsters 768 of 16
// (12288). Both monster kinds break out of the switch and share the monster table.
PaletteArea paletteArea(Kind kind)
{
    switch (kind) {
    case Kind::Portrait: return {512 + PortraitSet::palettesOffset, 19 * 32};
    case Kind::CharacterSheet: return {512 + CharacterSpriteSet::paletteOffset, 32 * 32};
    case Kind::Monster16:
    case Kind::Monster8: break;
    }
    return {512 + MonsterSet::palettesOffset, 768 * 16};
}

// One parameter row. The name is both the test's name and what PrintTo shows.
struct ModeCase {
    const char* name;
    Kind kind;
    ColourMode mode;
    bool dither;
    bool transparentBackground;
};

// Without this, gtest would print the struct as raw bytes; here it prints the case's name.
void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ImportColours : public EditorFixture, public testing::WithParamInterface<ModeCase> {
protected:
    void SetUp() override
    {
        // The path is kept because romBytes rereads the saved file from disk.
        romPath = openSample();
        switch (GetParam().kind) {
        case Kind::Portrait: editor->switchPage(PictureKind::Portrait); break;
        case Kind::CharacterSheet: editor->switchPage(PictureKind::Character); break;
        case Kind::Monster8:
            // The depth is chosen after the entry, so it applies to that entry. Depth item 0 is
            // the 8-colour depth, as checked further down.
            editor->monsterPage().selectEntry(largeSixteenColourEntry);
            editor->monsterPage().selectDepth(0);
            break;
        // The entry keeps its own depth, which the check further down expects to be item 1, 16
        // colours.
        case Kind::Monster16: editor->monsterPage().selectEntry(largeSixteenColourEntry); break;
        }
    }

    EditorPage& page()
    {
        switch (GetParam().kind) {
        case Kind::Portrait: return editor->portraitPage();
        case Kind::CharacterSheet: return editor->characterPage();
        // Both monster kinds live on the monster page.
        default: return editor->monsterPage();
        }
    }
    // A portrait is 40x40; the sprite sheet and the large monster are 128x128.
    int side() const { return GetParam().kind == Kind::Portrait ? 40 : 128; }
    int entryColours() const { return GetParam().kind == Kind::Monster8 ? 8 : 16; }

    // The picture the entry shows now: the portrait, the sprite sheet, the whole
    // monster (its export would be cut to the used part).
    IndexedImage shownPicture()
    {
        // Monsters are copied whole here because their export would be cropped to the used part
        // and the pixel check needs every pixel.
        if (GetParam().kind != Kind::Monster8 && GetParam().kind != Kind::Monster16)
            return page().exportedPicture();
        const MonsterGraphic& entry = editor->data().monsters().graphic(editor->monsterPage().currentEntry());
        IndexedImage copy;
        copy.Create(entry.picture().width, entry.picture().height);
        copy.pixels = entry.picture().pixels;
        copy.palette = entry.picture().palette;
        copy.colorCount = entry.picture().colorCount;
        return copy;
    }

    // Reads the file on disk, so it sees only what saveRom has written.
    std::vector<uint8_t> romBytes(const PaletteArea& area)
    {
        const std::vector<uint8_t> file = readFileBytes(romPath);
        // Returns the bytes in [offset, offset + size).
        return std::vector<uint8_t>(file.begin() + long(area.offset), file.begin() + long(area.offset + area.size));
    }

    std::string romPath;
};

TEST_P(ImportColours, PutsTheBackgroundAtColourZeroAndKeepsTheEntrysLimitsAndPalettes)
{
    const ModeCase& c = GetParam();
    const RgbaImage sprite = shadedSprite(side(), c.transparentBackground);
    const std::string path = dir.file("sprite.png");
    // The picture is true colour, so the File mode would refuse it; every case uses Reduce or
    // CurrentPalette instead.
    ASSERT_TRUE(writeTrueColourPng(path, sprite, c.transparentBackground));
    editor->settings().importColours = c.mode;
    editor->settings().importDither = c.dither;
    // The palette bytes are read from the file before the import, for the comparison after saving.
    const std::vector<uint8_t> palettesBefore = romBytes(paletteArea(c.kind));
    std::vector<RgbColor> entryPalette;
    const IndexedImage before = shownPicture();
    // The entry's first 8 or 16 colours are the palette that CurrentPalette maps the picture onto.
    for (int i = 0; i < entryColours(); ++i)
        entryPalette.push_back(before.palette[size_t(i)]);

    const ImportPreview preview = page().importHandler()->preview(path);
    EXPECT_EQ(preview.figures.substr(0, 11), "mean error ") << preview.figures;
    // If the import fails, the UI log is printed to show the refusal message.
    ASSERT_TRUE(page().importHandler()->accept(path)) << testing::PrintToString(ui.log);
    EXPECT_TRUE(page().canUndo());

    // What the entry shows is the picture fitted independently of the page.
    const ColourReduction expected = c.mode == ColourMode::Reduce
                                         ? reduceColours(sprite, entryColours(), c.dither)
                                         : mapOntoPalette(sprite, entryPalette, c.dither);
    const IndexedImage shown = shownPicture();
    const int colours = c.kind == Kind::Monster8 ? 8 : 16;
    if (c.kind == Kind::Monster8 || c.kind == Kind::Monster16) {
        EXPECT_EQ(editor->monsterPage().monsterControls().depthItem, c.kind == Kind::Monster8 ? 0 : 1)
            << "the monster keeps its depth";
    }
    if (c.kind != Kind::CharacterSheet) {
        // A sheet's tiles shared between frames show the first frame's content, so the
        // pixels are compared on the other kinds, where every one must match.
        const bool transparent = c.transparentBackground;
        // On an opaque background, the background is whatever colour the top-left pixel has.
        const RgbaPixel topLeft = sprite.pixels.front();
        for (int y = 0; y < side(); ++y) {
            for (int x = 0; x < side(); ++x) {
                const RgbaPixel& pixel = sprite.pixel(x, y);
                // A pixel is background if its alpha is under 128 (transparent case) or if its RGB
                // equals the top-left pixel (opaque case). Every background pixel has to be index
                // 0 and every figure pixel nonzero.
                const bool background = transparent ? pixel.alpha < 128
                                                    : pixel.red == topLeft.red && pixel.green == topLeft.green &&
                                                          pixel.blue == topLeft.blue;
                ASSERT_EQ(shown.pixel(x, y) == 0, background) << x << "," << y;
                ASSERT_EQ(shown.pixel(x, y), expected.picture.pixel(x, y)) << x << "," << y;
            }
        }
    }
    // Takes the text before the first comma, e.g. "16 colors used". If there is no comma, find
    // gives npos and substr keeps the whole label.
    const std::string coloursLine = preview.colourLabel.substr(0, preview.colourLabel.find(','));
    EXPECT_EQ(coloursLine, std::to_string(expected.coloursUsed) + " colors used");
    // Compares only as many colours as both have; e.g. a reduction that uses 9 colours on a
    // 16-colour entry compares colours 0 to 8.
    for (int i = 0; i < std::min(expected.picture.colorCount, colours); ++i)
        EXPECT_EQ(shown.palette[size_t(i)], expected.picture.palette[size_t(i)]) << "colour " << i;

    editor->saveRom();
    const std::vector<uint8_t> palettesAfter = romBytes(paletteArea(c.kind));
    // CurrentPalette only picks among existing colours, so the saved palette bytes have to match
    // those from before the import.
    if (c.mode == ColourMode::CurrentPalette)
        EXPECT_EQ(palettesAfter, palettesBefore) << "no palette byte changes";
    else
        EXPECT_NE(palettesAfter, palettesBefore) << "the reduced colours are written";
}

// Each kind is paired with both modes, with dithering and the background varied: 4 portrait, 4
// sheet, 3 and 3 monster rows.
const ModeCase modeCases[] = {
    {"PortraitReduce", Kind::Portrait, ColourMode::Reduce, false, true},
    {"PortraitReduceOpaqueDithered", Kind::Portrait, ColourMode::Reduce, true, false},
    {"PortraitCurrent", Kind::Portrait, ColourMode::CurrentPalette, false, false},
    {"PortraitCurrentDithered", Kind::Portrait, ColourMode::CurrentPalette, true, true},
    {"SheetReduceOpaque", Kind::CharacterSheet, ColourMode::Reduce, false, false},
    {"SheetReduceDithered", Kind::CharacterSheet, ColourMode::Reduce, true, true},
    {"SheetCurrent", Kind::CharacterSheet, ColourMode::CurrentPalette, false, true},
    {"SheetCurrentOpaqueDithered", Kind::CharacterSheet, ColourMode::CurrentPalette, true, false},
    {"Monster16Reduce", Kind::Monster16, ColourMode::Reduce, false, true},
    {"Monster16CurrentOpaque", Kind::Monster16, ColourMode::CurrentPalette, false, false},
    {"Monster16CurrentDithered", Kind::Monster16, ColourMode::CurrentPalette, true, true},
    {"Monster8ReduceOpaque", Kind::Monster8, ColourMode::Reduce, false, false},
    {"Monster8ReduceDithered", Kind::Monster8, ColourMode::Reduce, true, true},
    {"Monster8Current", Kind::Monster8, ColourMode::CurrentPalette, false, true},
};

// The case names contain only letters, as gtest requires for test names.
INSTANTIATE_TEST_SUITE_P(ModesAndKinds, ImportColours, testing::ValuesIn(modeCases),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// The same entries with the options as the dialog shows and changes them.
class ImportColourOptions : public EditorFixture {
protected:
    void SetUp() override { openSample(); }

    // A 40x40 true-colour picture on a transparent background, written as PNG.
    std::string truePortrait(const std::string& name = "portrait.png", int side = 40)
    {
        const std::string path = dir.file(name);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can be used only in functions
        // that return void.
        EXPECT_TRUE(writeTrueColourPng(path, shadedSprite(side, true)));
        return path;
    }
};

TEST_F(ImportColourOptions, EachModeEnablesOnlyItsOwnBoxesAndIsRemembered)
{
    const auto handler = editor->portraitPage().importHandler();
    ImportOptions shown = handler->options();
    EXPECT_TRUE(shown.offered);
    // In the default File mode, the keep-order box is enabled and the dither box is not.
    EXPECT_EQ(shown.colours, ColourMode::File);
    EXPECT_TRUE(shown.keepColourOrderEnabled);
    EXPECT_FALSE(shown.ditherEnabled);

    // Keep-order is checked before the mode changes. It stays checked, but Reduce disables it.
    handler->setKeepColourOrder(true);
    handler->setColourMode(ColourMode::Reduce);
    handler->setDither(true);
    shown = handler->options();
    EXPECT_FALSE(shown.keepColourOrderEnabled);
    EXPECT_TRUE(shown.ditherEnabled);
    EXPECT_TRUE(shown.dither);
    // The setters write through to the settings at once.
    EXPECT_EQ(editor->settings().importColours, ColourMode::Reduce);
    EXPECT_TRUE(editor->settings().importDither);

    // The order box stays checked but does not apply: a true-colour file imports.
    EXPECT_TRUE(handler->accept(truePortrait()));
    // The mode is stored as its enum number.
    editor->saveSettings(store, 0, 0);
    EXPECT_EQ(store.numbers["Settings/importColours"], uint32_t(ColourMode::Reduce));
}

TEST_F(ImportColourOptions, ThePreviewFollowsAModeChangeAtOnceAndAFileChangedOnDisk)
{
    const std::string path = truePortrait();
    const auto handler = editor->portraitPage().importHandler();
    const ImportPreview asInFile = handler->preview(path);
    // In File mode a true-colour file is only described: the note suggests Reduce and there are no
    // error figures.
    EXPECT_EQ(asInFile.sizeLabel, "Image has over 16 colors");
    EXPECT_NE(asInFile.note.find("Reduce to the entry's colours"), std::string::npos) << asInFile.note;
    EXPECT_TRUE(asInFile.figures.empty());

    // The preview is rebuilt as soon as the mode changes, with no other call needed.
    handler->setColourMode(ColourMode::Reduce);
    const ImportPreview reduced = handler->preview(path);
    EXPECT_EQ(reduced.sizeLabel, "40 x 40");
    EXPECT_EQ(reduced.colourLabel, "16 colors used");
    EXPECT_EQ(reduced.figures.substr(0, 11), "mean error ");
    handler->setColourMode(ColourMode::CurrentPalette);
    const ImportPreview mapped = handler->preview(path);
    EXPECT_NE(mapped.picture.pixels, reduced.picture.pixels) << "the picture as each mode imports it";
    EXPECT_NE(mapped.figures, reduced.figures);
    handler->setDither(true);
    EXPECT_NE(handler->preview(path).picture.pixels, mapped.picture.pixels);

    // Another picture under the same name is read again.
    ASSERT_TRUE(writeTrueColourPng(path, shadedSprite(50, true)));
    EXPECT_EQ(handler->preview(path).sizeLabel, "Image is larger than 40x40");
}

TEST_F(ImportColourOptions, RefusalsKeepTheirReasonsInEveryModeAndChangeNothing)
{
    // 41 pixels is one over the portrait's 40.
    const std::string tooLarge = truePortrait("large.png", 41);
    const std::string notAPicture = dir.file("notes.png");
    ASSERT_TRUE(writeFileBytes(notAPicture, {'n', 'o', 't', 'e', 's'}));
    PortraitPage& page = editor->portraitPage();
    const std::vector<uint8_t> before = editor->data().portraits().portrait(0).image.pixels;
    // Each mode gives the same three refusal messages, in the same order.
    for (ColourMode mode : {ColourMode::File, ColourMode::Reduce, ColourMode::CurrentPalette}) {
        editor->settings().importColours = mode;
        // The log is cleared for each mode so told() holds only this round's messages.
        ui.log.clear();
        EXPECT_FALSE(page.importHandler()->accept(tooLarge));
        EXPECT_FALSE(page.importHandler()->accept(notAPicture));
        EXPECT_FALSE(page.importHandler()->accept(dir.file("missing.png")));
        EXPECT_EQ(ui.told(), (std::vector<std::string>{"Image is larger than 40x40",
                                                       "File does not appear to be a valid image file",
                                                       "Error opening file " + dir.file("missing.png") +
                                                           ": No such file or directory"}))
            << colourModeName(mode);
    }
    EXPECT_EQ(editor->data().portraits().portrait(0).image.pixels, before);
    // A refused import adds no undo step.
    EXPECT_FALSE(page.canUndo());
}

TEST_F(ImportColourOptions, APastedPictureTakesTheChosenMode)
{
    editor->switchPage(PictureKind::Portrait);
    const std::string path = truePortrait();
    // The default File mode refuses the pasted true-colour picture, just as it refuses the file.
    EXPECT_FALSE(editor->pastePicture(readFileBytes(path))) << "as in the file, a true-colour picture is refused";
    editor->settings().importColours = ColourMode::CurrentPalette;
    const auto paletteBefore = editor->data().portraits().paletteOf(0);
    EXPECT_TRUE(editor->pastePicture(readFileBytes(path)));
    EXPECT_EQ(editor->data().portraits().paletteOf(0), paletteBefore);
    EXPECT_TRUE(editor->portraitPage().canUndo());
}

TEST_F(ImportColourOptions, TheCharacterWithTheFixedPaletteIsMappedOntoItEvenWhenReducing)
{
    editor->switchPage(PictureKind::Character);
    CharacterPage& page = editor->characterPage();
    page.selectCharacter(CharacterSpriteSet::fixedPaletteCharacter);
    CharacterSpriteSet& characters = editor->data().characters();
    // The entry's own palette is compared with the palette it is shown in, which the import maps
    // onto.
    const auto ownBefore = characters.ownPalette(CharacterSpriteSet::fixedPaletteCharacter);
    const auto fixed = characters.displayPalette(CharacterSpriteSet::fixedPaletteCharacter);
    const std::string path = dir.file("sheet.png");
    const RgbaImage sheet = shadedSprite(128, true);
    ASSERT_TRUE(writeTrueColourPng(path, sheet));
    editor->settings().importColours = ColourMode::Reduce;

    EXPECT_NE(page.importHandler()->preview(path).note.find("fixed"), std::string::npos);
    ASSERT_TRUE(page.importHandler()->accept(path));
    EXPECT_EQ(characters.ownPalette(CharacterSpriteSet::fixedPaletteCharacter), ownBefore);
    // Even though Reduce is chosen, the expected result is the sheet mapped onto the fixed display
    // palette without dithering.
    const ColourReduction expected = mapOntoPalette(sheet, std::vector<RgbColor>(fixed.begin(), fixed.end()), false);
    const IndexedImage shown = page.exportedPicture();
    // Frame 0 sits at the sheet's top left, and its tiles are the first to be taken.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(shown.pixel(x, y), expected.picture.pixel(x, y)) << x << "," << y;
}

// Battle draws colours 0-11 of a playable character: only such a character's sheet
// offers the battle-safe box, and only Reduce uses it.
TEST_F(ImportColourOptions, BattleSafeIsOfferedForAPlayableCharactersSheetOnly)
{
    CharacterPage& characters = editor->characterPage();
    // The whole sheet of a set.
    const auto sheetOf = [&characters](int entry) {
        return [&characters, entry] {
            characters.selectCharacter(entry);
            return characters.importHandler();
        };
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<ImportHandler>()> handler;
        bool offered;
    } cases[] = {
        {"character 3", sheetOf(3), true},
        {"character 21", sheetOf(21), true},
        {"the fixed-colour character", sheetOf(CharacterSpriteSet::fixedPaletteCharacter), false},
        {"the first NPC set", sheetOf(22), false},
        {"the vehicles", sheetOf(CharacterSpriteSet::vehiclesEntry), false},
        {"a frame of character 3", [&] { characters.selectCharacter(3); return characters.frameImportHandler(); },
         false},
        {"a portrait", [&] { return editor->portraitPage().importHandler(); }, false},
        {"a monster", [&] { return editor->monsterPage().importHandler(); }, false},
    };
    // Under Reduce, the battle-safe box is enabled wherever it is offered, so enabled has to equal
    // offered. Without Reduce it would show as disabled, as the next test checks.
    editor->settings().importColours = ColourMode::Reduce;
    for (const auto& c : cases) {
        const ImportOptions shown = c.handler()->options();
        EXPECT_EQ(shown.battleSafeOffered, c.offered) << c.name;
        EXPECT_EQ(shown.battleSafeEnabled, c.offered) << c.name;
    }
}

TEST_F(ImportColourOptions, ABattleSafeImportLeavesColoursTwelveToFifteenAndNoPixelUsesThem)
{
    editor->switchPage(PictureKind::Character);
    CharacterPage& page = editor->characterPage();
    page.selectCharacter(3);
    const CharacterSpriteSet& characters = editor->data().characters();
    const auto paletteBefore = characters.ownPalette(3);
    const std::string path = dir.file("sheet.png");
    ASSERT_TRUE(writeTrueColourPng(path, shadedSprite(128, true)));
    const auto handler = page.importHandler();

    // Set while the mode is File: the choice is stored, but the box stays disabled until Reduce is
    // chosen.
    handler->setBattleSafe(true);
    EXPECT_FALSE(handler->options().battleSafeEnabled) << "as in the file, the box does not apply";
    handler->setColourMode(ColourMode::Reduce);
    EXPECT_TRUE(handler->options().battleSafeEnabled);
    const ImportPreview preview = handler->preview(path);
    // Battle draws colours 0-11, so the battle-safe reduction uses at most 12 colours.
    EXPECT_EQ(preview.colourLabel, "12 colors used");
    EXPECT_NE(preview.note.find("Battle-safe"), std::string::npos) << preview.note;

    ASSERT_TRUE(handler->accept(path)) << testing::PrintToString(ui.log);
    EXPECT_FALSE(characters.usesColoursHiddenInBattle(3));
    EXPECT_EQ(page.statusNote(), "");
    // From battleColours up to colour 15, the character's own palette is left as it was.
    for (size_t n = CharacterSpriteSet::battleColours; n < 16; ++n)
        EXPECT_EQ(characters.ownPalette(3)[n], paletteBefore[n]) << "colour " << n;
    EXPECT_NE(characters.ownPalette(3), paletteBefore) << "colours 1-11 take the picture's";
    editor->saveSettings(store, 0, 0);
    // The battle-safe choice is saved as the number 1.
    EXPECT_EQ(store.numbers["Settings/importBattleSafe"], 1u);
}

} // namespace
