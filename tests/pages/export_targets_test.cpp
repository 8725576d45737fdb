// Where the editor's exports and saves write: never over the open ROM, Export All
// into a folder made when typed and checked before anything is written, Save As of a
// bare name as a ROM file, and a word on the status line when an export is done.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor_fixture.h"
#include "support/banded_picture.h"

namespace {

namespace fs = std::filesystem;

class ExportTargetsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        romPath = openSample();
        original = readFileBytes(romPath);
    }

    // What the status line says of the shown page when nothing else is said: on the
    // Characters tab, that the sample's random sprites use colours battle does not show.
    std::string pageNote() const
    {
        return editor->currentTab() == PictureKind::Character ? editor->characterPage().statusNote() : "";
    }

    std::string link(const std::string& name, const std::string& to)
    {
        fs::create_symlink(to, dir.file(name));
        return dir.file(name);
    }

    bool toldOpenRom() const
    {
        const std::vector<std::string> told = ui.told();
        return !told.empty() && told.back().find("is the open ROM") != std::string::npos;
    }

    std::string romPath;
    std::vector<uint8_t> original;
};

#ifndef _WIN32 // links to the ROM need a privilege
TEST_F(ExportTargetsTest, NoExportWritesOverTheOpenRomWhateverTheSpelling)
{
    fs::create_directory(dir.file("sub"));
    link("rom.pal", romPath);
    const struct {
        const char* name;
        std::function<void()> exportTo;
    } cases[] = {
        {"picture through a link",
         [&] {
             ui.exportChoices.push_back(ScriptedUserInterface::ExportChoice{link("rom.png", romPath), ExportFileType::Png});
             editor->exportPicture();
         }},
        {"palette through ../ and a link", [&] { editor->exportPalette(dir.file("sub/../rom.pal")); }},
        {"raw pair's palette",
         [&] {
             editor->switchPage(PictureKind::Portrait);
             link("face.pal", romPath);
             ui.exportChoices.push_back(ScriptedUserInterface::ExportChoice{dir.file("face.bin"), ExportFileType::Bin});
             editor->exportPicture();
         }},
        {"animation",
         [&] {
             editor->switchPage(PictureKind::Character);
             ui.animationFiles.push_back(romPath);
             editor->exportAnimation();
         }},
        {"export all",
         [&] {
             fs::create_directories(dir.file("hack/portraits"));
             link("hack/portraits/000 Terra.png", romPath);
             ui.folders.push_back(dir.file("hack"));
             editor->exportAll();
         }},
    };
    for (const auto& c : cases) {
        ui.log.clear();
        c.exportTo();
        EXPECT_TRUE(toldOpenRom()) << c.name << ": " << testing::PrintToString(ui.log);
        ASSERT_EQ(readFileBytes(romPath), original) << c.name;
        EXPECT_EQ(editor->statusLine(), pageNote()) << c.name;
    }
    EXPECT_FALSE(fs::exists(dir.file("face.bin")));
    EXPECT_FALSE(fs::exists(dir.file("hack/monsters")));
}
#endif

TEST_F(ExportTargetsTest, ExportAllMakesTheFolderTypedNamesOlderPicturesAndSaysWhenDone)
{
    const fs::path folder = dir.path() / "new" / "hack";
    ui.folders.push_back(folder.string());
    editor->exportAll();
    EXPECT_EQ(ui.log.front(), "new or existing folder dialog: Export All");
    EXPECT_TRUE(ui.told().empty()) << testing::PrintToString(ui.told());
    EXPECT_TRUE(fs::exists(folder / "characters" / "021 Kefka.png"));
    EXPECT_EQ(editor->statusLine(), "Exported 596 pictures to " + folder.string() + ".");

    fs::copy_file(folder / "monsters" / "005 Mon5.png", folder / "monsters" / "000 OldName.png");
    ui.folders.push_back(folder.string());
    editor->exportAll();
    ASSERT_EQ(ui.told().size(), 1u);
    EXPECT_EQ(ui.told().back(), folder.string() +
                                    " also holds 1 older picture that Import All would read beside the new ones; "
                                    "remove it or export into an empty folder:\nmonsters/000 OldName.png");

    // A folder where a picture goes stops the export before it writes anything.
    fs::remove_all(folder);
    fs::create_directories(folder / "characters" / "021 Kefka.png");
    ui.folders.push_back(folder.string());
    editor->exportAll();
    EXPECT_EQ(ui.told().back(), "Cannot write " + (folder / "characters" / "021 Kefka.png").string() +
                                    ": it is a folder, where a picture goes. Nothing was written.");
    EXPECT_FALSE(fs::exists(folder / "monsters"));
}

TEST_F(ExportTargetsTest, ExportAnimationSaysOnTheStatusLineWhereItWrote)
{
    editor->switchPage(PictureKind::Character);
    const std::string gif = dir.file("walk.gif");
    ui.animationFiles.push_back(gif);
    editor->exportAnimation();
    EXPECT_TRUE(fs::exists(gif));
    EXPECT_EQ(editor->statusLine(), "Exported the animation to " + gif + ".");

    // An export that fails leaves no word of an earlier one.
    ui.animationFiles.push_back(dir.file("no-such-folder/walk.gif"));
    editor->exportAnimation();
    EXPECT_EQ(editor->statusLine(), pageNote());
}

TEST_F(ExportTargetsTest, SaveAsOfANameWithoutExtensionWritesASmcFile)
{
    ui.saveRomFiles.push_back(dir.file("my hack"));
    ASSERT_TRUE(editor->document().saveRomAs());
    EXPECT_TRUE(fs::exists(dir.file("my hack.smc")));
    EXPECT_FALSE(fs::exists(dir.file("my hack")));
    EXPECT_EQ(editor->document().romPath(), dir.file("my hack.smc"));
}

// A picture pasted from the clipboard is imported from memory: no file is written, the
// import dialog's folder stays as it was, and bytes no reader takes are refused as a
// file with them would be.
TEST_F(ExportTargetsTest, PasteImportsFromMemoryAndRemembersNoFolder)
{
    const std::string before = editor->settings().dialogFolder(FileDialogKind::ImportPicture, romPath);
    const std::string written = dir.file("picture.png");
    ASSERT_TRUE(writeBandedPicture(written, 30, 30, 4));
    const std::vector<uint8_t> png = readFileBytes(written);
    fs::remove(written);
    const auto filesBefore = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
    ASSERT_TRUE(editor->pastePicture(png)) << testing::PrintToString(ui.log);
    EXPECT_EQ(editor->monsterPage().undoLabel(), "Undo Paste Picture");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), filesBefore);
    EXPECT_EQ(editor->settings().dialogFolders[size_t(FileDialogKind::ImportPicture)], "");
    EXPECT_EQ(editor->settings().dialogFolder(FileDialogKind::ImportPicture, romPath), before);

    const std::vector<uint8_t> notAPicture = {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'};
    ui.log.clear();
    EXPECT_FALSE(editor->pastePicture(notAPicture));
    ASSERT_EQ(ui.told().size(), 1u);
    EXPECT_EQ(editor->monsterPage().undoLabel(), "Undo Paste Picture") << "no second step";
}

} // namespace
