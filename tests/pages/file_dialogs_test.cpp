#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor_fixture.h"
#include "file/utf8_path.h"
#include "support/system_user.h"
#include "read_only_file_system.h"
#include "image/png_file.h"
#include "pages/document/rom_document.h"
#include "pages/document/settings.h"
#include "support/banded_picture.h"

namespace {

namespace fs = std::filesystem;

// File dialogs start where that kind of dialog was last used, else in the open ROM's
// folder, never in the folder the program was started from.
using FileDialogFolders = EditorFixture;

// A file in a folder as the system writes it: a\b.png on Windows, a/b.png elsewhere.
std::string inFolder(const std::string& folder, const std::string& name)
{
    return utf8FromPath(pathFromUtf8(folder) / pathFromUtf8(name));
}

TEST_F(FileDialogFolders, EachKindStartsWhereItWasLastUsedElseInTheRomsFolder)
{
    const std::string roms = dir.file("roms");
    const std::string art = dir.file("art");
    const std::string out = dir.file("out");
    for (const std::string& folder : {roms, art, out})
        fs::create_directory(folder);
    ASSERT_TRUE(sample.writeTo(roms + "/game.smc", true));
    ui.romFiles.push_back(roms + "/game.smc");
    editor->openRom();
    ASSERT_TRUE(editor->romLoaded());
    const char* home = std::getenv("HOME");
    EXPECT_EQ(ui.lastRomStartFolder, home ? home : "") << "no ROM and no folder yet: home, not the working folder";

    // Nothing remembered yet: the ROM's folder, and the export proposes a whole path.
    ui.exportChoices.push_back(ScriptedUserInterface::ExportChoice{out + "/mine", ExportFileType::Png});
    editor->portraitPage().exportFile();
    EXPECT_EQ(ui.lastExportProposal, inFolder(roms, "Terra.png"));
    EXPECT_TRUE(fs::exists(out + "/mine.png"));
    ASSERT_TRUE(writeBandedPicture(art + "/face.png", 40, 40, 4));
    ui.importFiles.push_back({art + "/face.png"});
    editor->portraitPage().importFile();
    EXPECT_EQ(ui.lastImportRequest.startFolder, roms);

    // Each kind now starts where it was used last.
    editor->portraitPage().exportFile();
    EXPECT_EQ(ui.lastExportProposal, inFolder(out, "Terra.png"));
    editor->portraitPage().importFile();
    EXPECT_EQ(ui.lastImportRequest.startFolder, art);
    ui.yesNoCancelAnswers.push_back(Answer::No); // the import left unsaved changes
    ui.romFiles.push_back(std::nullopt);
    editor->openRom();
    EXPECT_EQ(ui.lastRomStartFolder, roms);
    EXPECT_EQ(editor->paletteFolder(), roms);

    // Remembered between runs; a folder that is gone falls back to the ROM's folder.
    MemorySettingsStore saved;
    editor->settings().save(saved);
    Settings reread;
    reread.load(saved);
    EXPECT_EQ(reread.dialogFolder(FileDialogKind::ImportPicture, roms + "/game.smc"), art);
    fs::remove_all(art);
    EXPECT_EQ(reread.dialogFolder(FileDialogKind::ImportPicture, roms + "/game.smc"), roms);
}

using SaveAs = EditorFixture;

// Save As writes every change, all or nothing, into the new file, which becomes the
// open ROM; the old file is left as it was.
TEST_F(SaveAs, WritesEveryChangeIntoTheNewFileWhichBecomesTheOpenRom)
{
    const std::string path = openSample();
    const std::vector<uint8_t> before = readFileBytes(path);
    editor->portraitPage().flip(FlipDirection::Horizontal);
    editor->monsterPage().flip(FlipDirection::Vertical);
    const std::string copy = dir.file("copy.smc");
    ui.saveRomFiles.push_back(copy);
    ui.log.clear();
    EXPECT_TRUE(editor->document().saveRomAs());
    EXPECT_EQ(ui.lastSaveAsProposal, path);
    EXPECT_EQ(ui.told(), std::vector<std::string>{"ROM saved"});
    EXPECT_EQ(readFileBytes(path), before) << "the old file is not touched";
    EXPECT_EQ(editor->document().romPath(), copy);
    EXPECT_FALSE(editor->document().hasChanges());
    EXPECT_EQ(editor->settings().recentFiles.front(), copy);
    EXPECT_EQ(editor->windowTitle(), "Quillfern V. 2.12 - copy.smc");

    // What the editor shows is what the new file holds.
    Editor reopened(ui);
    reopened.openRomPath(copy);
    ASSERT_TRUE(reopened.romLoaded());
    EXPECT_EQ(reopened.data().portraits().portrait(0).image.pixels,
              editor->data().portraits().portrait(0).image.pixels);
    EXPECT_EQ(reopened.data().monsters().graphic(0).picture().pixels, editor->data().monsters().graphic(0).picture().pixels);

    // Cancelled: nothing happens.
    ui.saveRomFiles.push_back(std::nullopt);
    EXPECT_FALSE(editor->document().saveRomAs());
    EXPECT_EQ(editor->document().romPath(), copy);
}

TEST_F(SaveAs, AFailedSaveAsLeavesNoFileAndKeepsTheChanges)
{
    const std::string path = openSample();
    editor->portraitPage().flip(FlipDirection::Horizontal);
    const std::string nowhere = dir.file("no-folder/copy.smc");
    ui.saveRomFiles.push_back(nowhere);
    ui.log.clear();
    EXPECT_FALSE(editor->document().saveRomAs());
    ASSERT_EQ(ui.told().size(), 1u);
    EXPECT_EQ(ui.told().front(),
              "Error saving portrait data\n\n" + nowhere + ": " + noSuchFolderText() + ". Nothing was written.");
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_EQ(editor->document().romPath(), path);
    EXPECT_TRUE(editor->portraitPage().isDirty());
}

TEST_F(SaveAs, AReadOnlyRomSaysSoInTheTitleAndIsSavedAsANewFile)
{
    const std::string path = writeSampleRom();
    ReadOnlyFileSystem readOnly(fs::canonical(path).string());
    editor->document().setFileSystem(readOnly);
    editor->openRomPath(path);
    ASSERT_TRUE(editor->romLoaded());
    EXPECT_EQ(editor->windowTitle(), "Quillfern V. 2.12 - game.smc [read-only]");
    editor->portraitPage().flip(FlipDirection::Horizontal);
    ui.saveRomFiles.push_back(dir.file("writable.smc"));
    EXPECT_TRUE(editor->document().saveRomAs());
    EXPECT_EQ(editor->windowTitle(), "Quillfern V. 2.12 - writable.smc");
}

} // namespace
