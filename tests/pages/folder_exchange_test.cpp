// File > Export All and File > Import All: the folder round trip through the open
// pages, the report shown before anything changes, one undo step for the whole import.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor_fixture.h"
#include "image/load_image_file.h"
#include "image/write_image_file.h"
#include "rom/exchange/export_pictures.h"
#include "rom/exchange/folder_import.h"
#include "rom/characters/sprite_sheet.h"
#include "support/colours_reversed.h"

namespace {

namespace fs = std::filesystem;

// Opens the sample ROM before each test. exportAll and importAll queue the scripted answers before
// calling the editor, because the editor reads the folder choice and the Apply answer from those
// queues while it runs.
class FolderExchangeTest : public EditorFixture {
protected:
    // The path is kept so a test can reread the file's bytes after saveRom.
    void SetUp() override { romPath = openSample(); }

    void exportAll()
    {
        // The folder prompt is answered from this queue, so the answer has to be queued before
        // exportAll asks for it.
        ui.folders.push_back(folder.string());
        editor->exportAll();
    }
    // Import All with the user's answer to the report's Apply.
    void importAll(bool apply)
    {
        ui.folders.push_back(folder.string());
        // This answer is read only when the report offers Apply. A report that refuses leaves it
        // in the queue, which is why the refusal test clears it.
        ui.applyAnswers.push_back(apply);
        editor->importAll();
    }
    // Each report the scripted UI shows becomes one log line, so the last line is the latest
    // report. An empty log gives an empty string.
    std::string lastReport() const { return ui.log.empty() ? std::string() : ui.log.back(); }

    // Moves the colour of one pixel in every eight on by one, keeping the palette.
    static void repaint(const fs::path& file)
    {
        IndexedImage picture;
        // Loading keeps the file's colour order so the pixel indexes still match the entry's
        // palette numbers. The limits are 16 colours and at most 128x128, the largest exported
        // picture.
        ASSERT_TRUE(LoadImageFileKeepingColourOrder(picture, file.string(), 16, 128, 128).kept()) << file;
        // Every eighth pixel gets (index + 1) mod the colour count; with 16 colours, index 15
        // wraps to 0. The max(2, ...) keeps the divisor at least 2, so the modulo never divides by
        // zero and each chosen pixel gets a different index.
        for (size_t i = 0; i < picture.pixels.size(); i += 8)
            picture.pixels[i] = uint8_t((picture.pixels[i] + 1) % std::max(2, int(picture.colorCount)));
        // The picture is written back at its own size, so the import finds a changed picture
        // rather than a refused one.
        ASSERT_TRUE(WriteImageFile(picture, file.string(), picture.width, picture.height));
    }

    std::vector<uint8_t> portraitPixels(int index) { return portraitPicture(editor->data().portraits(), index).pixels; }

    std::string romPath;
    fs::path folder = dir.path() / "hack";
};

TEST_F(FolderExchangeTest, AnExportedFolderComesBackUnchanged)
{
    exportAll();
    // There is one progress step per exported picture, the same 596 that the report below counts
    // as unchanged.
    EXPECT_EQ(ui.progressBarSteps, 596);
    EXPECT_TRUE(fs::exists(folder / "characters" / "021 Kefka.png"));
    importAll(true);
    // When no file differs from its entry, no Apply is offered, so the report has no "(apply?)".
    EXPECT_EQ(lastReport(), "report: Nothing to import: every picture already shows what its entry shows (596 unchanged).");
    for (const PictureKindInfo& kind : pictureKinds)
        EXPECT_FALSE(editor->pageFor(kind.kind).isDirty());
}

// The folder is compared with the pages as they are, unsaved edits included.
TEST_F(FolderExchangeTest, TheFolderIsComparedWithThePagesNotWithTheFile)
{
    // The portrait is flipped before the export, so the folder holds the flipped picture and
    // matches the page. Comparing against the ROM file on disk would report a change instead.
    editor->portraitPage().flip(FlipDirection::Horizontal);
    exportAll();
    importAll(true);
    EXPECT_EQ(lastReport(), "report: Nothing to import: every picture already shows what its entry shows (596 unchanged).");
}

TEST_F(FolderExchangeTest, ApplyTakesThePicturesIntoThePagesAsOneUndoStep)
{
    exportAll();
    repaint(folder / "portraits" / "006 Celes.png");
    repaint(folder / "portraits" / "009 Setzer.png");
    repaint(folder / "monsters" / "005 Mon5.png");
    const std::vector<uint8_t> before = portraitPixels(6);
    const std::vector<uint8_t> monsterBefore = editor->data().monsters().graphic(5).picture().pixels;

    importAll(true);
    // 3 changed plus 593 unchanged make up the 596 exported pictures.
    EXPECT_EQ(lastReport(), "report (apply?): 3 pictures to import, 593 unchanged. Apply them to the open pages?");
    // The details hold one line per picture, ordered by folder and then by file name, so monsters
    // come before portraits.
    EXPECT_EQ(ui.reportDetails.back(), "to import monsters/005 Mon5.png\nto import portraits/006 Celes.png\n"
                                       "to import portraits/009 Setzer.png");
    EXPECT_TRUE(editor->portraitPage().isDirty());
    EXPECT_TRUE(editor->monsterPage().isDirty());
    // No character file was changed, so the character page stays clean.
    EXPECT_FALSE(editor->characterPage().isDirty());
    const std::vector<uint8_t> imported = portraitPixels(6);
    EXPECT_NE(imported, before);

    EXPECT_EQ(editor->portraitPage().undoLabel(), "Undo Import All");
    editor->portraitPage().undo();
    EXPECT_EQ(portraitPixels(6), before);
    EXPECT_EQ(editor->data().monsters().graphic(5).picture().pixels, monsterBefore);
    // A single undo reverts the monster and both portraits, so one step covered edits on two
    // pages.
    EXPECT_FALSE(editor->portraitPage().canUndo()) << "the monster and both portraits came in one step";
    // Undoing the import returns both pages to clean, because nothing was edited before it.
    EXPECT_FALSE(editor->portraitPage().isDirty());
    EXPECT_FALSE(editor->monsterPage().isDirty());
    editor->portraitPage().redo();
    EXPECT_EQ(portraitPixels(6), imported);

    // Saved as usual, the ROM shows what the folder holds.
    editor->saveRom();
    // The saved file is reread apart from the editor and loaded into a fresh GameData.
    std::optional<RomImage> saved = RomImage(readFileBytes(romPath), true);
    GameData check;
    ASSERT_TRUE(check.load(*saved));
    // Importing the same folder into the reread data has to find nothing to change, which shows
    // the saved ROM holds what the folder holds.
    const FolderImportReport again = importPictureFolder(
        scanPictureFolder(folder), {check.monsters(), check.portraits(), check.characters()}, *saved, ColourChoice{});
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(again.summary(), "0 pictures imported, 596 unchanged");
}

// A program that rewrote a file sorted its colours: the entry's own colours come back on
// the entry's numbers, so the entry sharing its stored picture does not conflict, and
// a changed picture of the entry's colours changes no palette.
TEST_F(FolderExchangeTest, TheEntrysColoursInAnotherOrderKeepTheirNumbers)
{
    exportAll();
    // Simulates a program that rewrote the file: the picture is optionally mirrored and then
    // written with its palette order reversed.
    const auto rewrite = [](const fs::path& file, bool mirrored) {
        IndexedImage picture;
        ASSERT_TRUE(LoadImageFileKeepingColourOrder(picture, file.string(), 16, 128, 128).kept()) << file;
        if (mirrored)
            picture.Flip(FlipDirection::Horizontal, false);
        ASSERT_TRUE(WriteImageFile(coloursReversed(picture), file.string(), picture.width, picture.height));
    };
    // Mon0 shares its stored picture with Big Bird. If reordered colours were taken as new
    // numbers, the two entries would disagree on the shared pixels.
    rewrite(folder / "monsters" / "000 Mon0.png", false); // its picture is also Big Bird's
    // Mirroring makes Mon6's pixels really change while it still uses only the entry's own
    // colours.
    rewrite(folder / "monsters" / "006 Mon6.png", true);
    // The palette table is copied so the test can check that the import changes no palette.
    const auto palettes = editor->data().monsters().paletteTable;

    importAll(true);
    // Mon0's reversed colours map back onto their original numbers, so only the mirrored Mon6
    // counts as changed.
    EXPECT_EQ(lastReport(), "report (apply?): 1 picture to import, 595 unchanged. Apply them to the open pages?");
    EXPECT_EQ(ui.reportDetails.back(), "to import monsters/006 Mon6.png");
    EXPECT_TRUE(editor->data().monsters().paletteTable == palettes);
}

TEST_F(FolderExchangeTest, ARefusedFileOrACancelChangesNothing)
{
    exportAll();
    repaint(folder / "portraits" / "006 Celes.png");
    // Cutting the file to 20 bytes makes it unreadable as a picture, so the import refuses it.
    fs::resize_file(folder / "portraits" / "009 Setzer.png", 20);
    const std::vector<uint8_t> before = portraitPixels(6);
    const std::vector<uint8_t> monsterBefore = editor->data().monsters().graphic(5).picture().pixels;

    importAll(true);
    // One refused file stops the whole import: the repainted Celes is not applied either, and no
    // Apply is offered.
    EXPECT_EQ(lastReport(), "report: Nothing was imported: 1 file was refused.");
    // rfind(..., 0) == 0 checks that the detail line starts with the refused file's relative path.
    EXPECT_EQ(ui.reportDetails.back().rfind("portraits/009 Setzer.png: ", 0), 0u) << ui.reportDetails.back();
    EXPECT_EQ(portraitPixels(6), before);
    EXPECT_FALSE(editor->portraitPage().isDirty());

    fs::remove(folder / "portraits" / "009 Setzer.png");
    // The answer queued for the refused import was never read; clearing it makes false the answer
    // the next import sees.
    ui.applyAnswers.clear(); // the refusal offered no Apply
    importAll(false);
    EXPECT_EQ(lastReport(), "report (apply?): 1 picture to import, 594 unchanged. Apply them to the open pages?");
    EXPECT_EQ(portraitPixels(6), before);
    EXPECT_FALSE(editor->portraitPage().isDirty());
}

// The scripted UI stops the export at step 10, so only the pictures written up to then remain.
TEST_F(FolderExchangeTest, AStoppedExportKeepsWhatItWroteAndSaysSo)
{
    ui.cancelProgressAt = 10;
    exportAll();
    EXPECT_EQ(ui.progressBarSteps, 10);
    EXPECT_EQ(ui.told().back(), "Export All was stopped; the pictures written so far stay in " + folder.string() + ".");
    // Only regular files are counted, so the per-kind subfolders are left out of the count of 10.
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 10u);
}

} // namespace
