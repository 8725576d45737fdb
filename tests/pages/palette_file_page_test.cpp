// Image > Import Palette and Export Palette on the three pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "image/game_colour.h"
#include "image/palette_file.h"

namespace {

// Every test opens the sample ROM first. The helpers build palette files in the fixture's
// temporary folder and the colours expected back from them.
class PaletteFilePageTest : public EditorFixture {
protected:
    void SetUp() override { openSample(); }

    // A hex palette file of the colours given.
    std::string hexFile(const std::string& name, const std::vector<RgbColor>& colours)
    {
        // Each colour becomes one line of six hex digits. For example, the first off-step colour
        // (255, 133, 4) is written as ff8504.
        std::string text;
        for (RgbColor colour : colours) {
            // Six digits plus the terminator fill seven of the eight bytes, so snprintf never
            // truncates.
            char line[8];
            std::snprintf(line, sizeof line, "%02x%02x%02x", colour.red, colour.green, colour.blue);
            text += std::string(line) + "\n";
        }
        const std::string path = dir.file(name);
        // EXPECT rather than ASSERT, so a failed write is reported while the helper still returns
        // the path.
        EXPECT_TRUE(writeFileBytes(path, std::vector<uint8_t>(text.begin(), text.end())));
        return path;
    }

    // `count` colours off the game's steps, none of them in the sample's palettes.
    static std::vector<RgbColor> offStepColours(int count)
    {
        std::vector<RgbColor> colours;
        // For every count used here (at most 20), each channel stays inside a byte: the twentieth
        // colour is (84, 228, 251), so the casts never wrap.
        for (int i = 0; i < count; ++i)
            colours.push_back(RgbColor(uint8_t(255 - 9 * i), uint8_t(133 + 5 * i), uint8_t(4 + 13 * i)));
        return colours;
    }

    static std::vector<RgbColor> onSteps(std::vector<RgbColor> colours)
    {
        // nearestGameColour moves each colour onto the game's steps, so the expectations are built
        // the same way the tests expect the import to store them.
        for (RgbColor& colour : colours)
            colour = nearestGameColour(colour);
        return colours;
    }
};

TEST_F(PaletteFilePageTest, APortraitPaletteChangesOnEveryPortraitSharingIt)
{
    // Portraits 3 and 15 share palette 3.
    PortraitPage& page = editor->portraitPage();
    page.selectPortrait(15);
    // Twenty colours are offered, but only the first 16 are compared against the shared palette.
    ASSERT_TRUE(page.importPalette(hexFile("faces.hex", offStepColours(20))));
    const std::vector<RgbColor> expected = onSteps(offStepColours(16));
    const auto shared = editor->data().portraits().picture(3).palette;
    EXPECT_EQ(std::vector<RgbColor>(shared.begin(), shared.begin() + 16), expected) << "the other portrait shows them";
    // Strip cells are 18 pixels wide, so x = 5 * 18 + 2 falls just inside colour 5.
    page.clickStrip(5 * 18 + 2, 5);
    // Sliders hold five-bit values, so the expected red slider is the colour's red divided by 8.
    EXPECT_EQ(page.controls().sliders[0], expected[5].red / 8) << "the sliders show the new colour";
    EXPECT_TRUE(page.isDirty());
    EXPECT_TRUE(ui.told().empty());
}

TEST_F(PaletteFilePageTest, AShortFileChangesTheFirstColoursOfACharacterAndItsSharers)
{
    // Characters 3 and 12 use palette 3.
    CharacterPage& page = editor->characterPage();
    page.selectCharacter(3);
    CharacterSpriteSet& characters = editor->data().characters();
    // Copied before the import so the untouched colours can be compared afterwards; character 12
    // is read instead of the selected character 3 to prove the shared palette changed.
    const std::array<RgbColor, 16> before = characters.displayPalette(12);
    ASSERT_TRUE(page.importPalette(hexFile("three.hex", offStepColours(3))));
    const std::array<RgbColor, 16>& after = characters.displayPalette(12);
    const std::vector<RgbColor> expected = onSteps(offStepColours(3));
    // Only the first three colours come from the file; colours 3 to 15 must keep their earlier
    // values.
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(after[i], i < 3 ? expected[i] : before[i]) << "colour " << i;
}

TEST_F(PaletteFilePageTest, AnEightColourMonsterTakesEightColours)
{
    MonsterPage& page = editor->monsterPage();
    int entry = 0;
    // Walks to the first monster drawn with 8 colours; the sample is relied on to hold one.
    while (editor->data().monsters().graphic(entry).colourCount() != 8)
        ++entry;
    page.selectEntry(entry);
    const MonsterGraphic& graphic = editor->data().monsters().graphic(entry);
    // Colour 8 at the same palette index lies just past this graphic's eight colours. It is kept
    // to show the import writes no further.
    const RgbColor beyond = editor->data().monsters().palettes(graphic.paletteIndex, 8);
    // Sixteen colours are offered to an 8-colour graphic, so only the first eight are expected in
    // both the graphic and its picture.
    ASSERT_TRUE(page.importPalette(hexFile("sixteen.hex", offStepColours(16))));
    const std::vector<RgbColor> expected = onSteps(offStepColours(8));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(graphic.paletteColour(i), expected[size_t(i)]) << "colour " << i;
        EXPECT_EQ(graphic.picture().palette[size_t(i)], expected[size_t(i)]) << "the picture shows colour " << i;
    }
    EXPECT_EQ(editor->data().monsters().palettes(graphic.paletteIndex, 8), beyond) << "the next palette stays";
}

TEST_F(PaletteFilePageTest, ARefusedFileIsToldAndChangesNothing)
{
    // The JASC header declares 16 colours, but only one colour line follows.
    const std::string damaged = "JASC-PAL\n0100\n16\n1 2 3\n";
    ASSERT_TRUE(writeFileBytes(dir.file("damaged.pal"), std::vector<uint8_t>(damaged.begin(), damaged.end())));
    // A hundred 'x' bytes match none of the formats listed in the expected message.
    ASSERT_TRUE(writeFileBytes(dir.file("notes.pal"), std::vector<uint8_t>(100, 'x')));
    const struct {
        PictureKind tab;
        std::string path;
        std::string told;
    } cases[] = {
        {PictureKind::Monster, dir.file("damaged.pal"), "The JASC-PAL palette file is damaged: it names 16 colours but holds 1."},
        {PictureKind::Portrait, dir.file("missing.gpl"),
         "Error opening file " + dir.file("missing.gpl") + ": No such file or directory"},
        {PictureKind::Character, dir.file("notes.pal"),
         "The file is not a palette this program can read (JASC-PAL or RIFF .pal, GIMP .gpl, Adobe .act, hex "
         "colours, or the game's colour words in 16 or 32 bytes)."},
        // The ROM is no palette either, and far larger than any: it is not even read.
        {PictureKind::Monster, dir.file("game.smc"),
         "Error opening file " + dir.file("game.smc") + ": it is 4194816 bytes long, larger than the 1 MiB a "
                                                        "palette file may have"},
    };
    // Each case runs on the tab it names. Every refusal must leave exactly one message, no undo
    // step and no unsaved change.
    for (const auto& c : cases) {
        ui.log.clear();
        editor->switchPage(c.tab);
        EditorPage& page = *editor->currentPage();
        EXPECT_FALSE(page.importPalette(c.path)) << c.path;
        EXPECT_EQ(ui.told(), std::vector<std::string>{c.told});
        EXPECT_FALSE(page.canUndo()) << c.path;
        EXPECT_FALSE(page.isDirty()) << c.path;
    }
}

TEST_F(PaletteFilePageTest, TheCharacterWithFixedColoursRefusesAPalette)
{
    CharacterPage& page = editor->characterPage();
    // The whole palette table is compared after the refusal to prove no colour of any character
    // moved.
    page.selectCharacter(CharacterSpriteSet::fixedPaletteCharacter);
    const auto before = editor->data().characters().palettes;
    EXPECT_FALSE(page.importPalette(hexFile("any.hex", offStepColours(16))));
    EXPECT_EQ(ui.told(), std::vector<std::string>{
                             "This picture is always drawn with colours of its own; its palette cannot be changed."});
    EXPECT_EQ(editor->data().characters().palettes, before);
    EXPECT_FALSE(page.canUndo());
}

TEST_F(PaletteFilePageTest, ExportWritesTheColoursThePageShows)
{
    // The monster tab is expected to export as many colours as its current graphic uses, while
    // portraits and characters are expected to give 16.
    const int monsterColours = editor->data().monsters().graphic(editor->monsterPage().currentEntry()).colourCount();
    for (const auto& [tab, colourCount] : {std::pair{PictureKind::Monster, monsterColours},
                                           std::pair{PictureKind::Portrait, 16}, std::pair{PictureKind::Character, 16}}) {
        editor->switchPage(tab);
        EditorPage& page = *editor->currentPage();
        const std::string path = dir.file("page" + std::to_string(int(tab)) + ".gpl");
        ASSERT_TRUE(page.exportPalette(path)) << testing::PrintToString(ui.log);
        const PaletteLoad load = ReadPaletteFile(path);
        ASSERT_TRUE(load.ok()) << load.reason;
        ASSERT_EQ(int(load.colours.size()), colourCount) << "tab " << int(tab);
        for (size_t i = 0; i < load.colours.size(); ++i) {
            // The strip is divided evenly among the exported colours, so i * (stripWidth / count)
            // + 2 lands just inside cell i whatever the count.
            page.clickStrip(int(i) * (EditorPage::stripWidth / int(load.colours.size())) + 2, 5);
            const auto sliders = page.controls().sliders;
            // The read-back colour must equal the sliders scaled back up by 8, showing the file
            // holds the colours the page shows.
            EXPECT_EQ(load.colours[i],
                      RgbColor(uint8_t(sliders[0] * 8), uint8_t(sliders[1] * 8), uint8_t(sliders[2] * 8)))
                << "tab " << int(tab) << " colour " << i;
        }
    }
    ui.log.clear();
    // The current page is the last tab switched to in the loop. The .txt name is refused for its
    // extension, and the missing folder fails when writing.
    EXPECT_FALSE(editor->currentPage()->exportPalette(dir.file("colours.txt")));
    EXPECT_FALSE(editor->currentPage()->exportPalette(dir.file("no/such/folder.pal")));
    EXPECT_EQ(ui.told(),
              (std::vector<std::string>{dir.file("colours.txt") + " does not end in .pal, .gpl, .act, .hex or .bgr",
                                        "Error writing " + dir.file("no/such/folder.pal") +
                                            ": No such file or directory"}));
}

} // namespace

namespace {

// The menu's way in: the dialog (through the UserInterface seam) starts in the palette
// folder; a cancel changes nothing, a chosen file goes to the page as above.
TEST_F(PaletteFilePageTest, TheMenusDialogsReachThePageAndACancelChangesNothing)
{
    editor->switchPage(PictureKind::Portrait);
    PortraitPage& page = editor->portraitPage();
    // The first dialog answer is a cancel (nullopt) and the second a file, so the two calls below
    // show both outcomes.
    ui.paletteImports = {std::nullopt, hexFile("faces.hex", offStepColours(16))};
    editor->importPaletteFromDialog();
    EXPECT_FALSE(page.isDirty()) << "cancelled";
    editor->importPaletteFromDialog();
    EXPECT_TRUE(page.isDirty());

    const std::string exported = dir.file("out.gpl");
    ui.paletteExports = {exported};
    editor->exportPaletteFromDialog();
    const PaletteLoad back = ReadPaletteFile(exported);
    ASSERT_EQ(back.colours.size(), 16u);
    // Colour 3 read back equals what the import stored, showing that the export writes the palette
    // as left by the import.
    EXPECT_EQ(back.colours[3], onSteps(offStepColours(16))[3]);
    EXPECT_EQ(ui.log, (std::vector<std::string>{"palette import dialog", "palette import dialog",
                                                "palette export dialog"}));
}

} // namespace
