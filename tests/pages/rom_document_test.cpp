#include <gtest/gtest.h>

#include <filesystem>

#include "editor_fixture.h"
#include "rom/rom_file.h"
#include "rom/save_file_system.h"

namespace {

using RomDocumentTest = EditorFixture;

TEST_F(RomDocumentTest, CancelledOpenDialogChangesNothing)
{
    ui.romFiles.push_back(std::nullopt);
    editor->openRom();
    EXPECT_FALSE(editor->romLoaded());
    EXPECT_EQ(ui.log, (std::vector<std::string>{"open dialog"}));
    EXPECT_TRUE(ui.progressTexts.empty());
}

TEST_F(RomDocumentTest, FirstLoadSetsUpEveryPageAndTheRememberedTab)
{
    store.numbers["Settings/tab"] = 2;
    editor->loadSettings(store);
    const std::string path = writeSampleRom();
    ui.romFiles.push_back(path);
    editor->openRom();

    ASSERT_TRUE(editor->romLoaded());
    EXPECT_EQ(editor->document().romPath(), path);
    EXPECT_TRUE(editor->monsterPage().isInitialized());
    EXPECT_TRUE(editor->portraitPage().isInitialized());
    EXPECT_TRUE(editor->characterPage().isInitialized());
    EXPECT_EQ(editor->currentTab(), 2);
    EXPECT_EQ(ui.progressTexts,
              (std::vector<std::string>{"Loading Final Fantasy III ROM ...", "Loading backgrounds ..."}));
    EXPECT_FALSE(ui.progressOpen);
    EXPECT_TRUE(editor->backdrops().backgroundsLoaded);
    EXPECT_EQ(editor->settings().recentFiles, (std::vector<std::string>{path}));
    EXPECT_TRUE(ui.told().empty());
}

TEST_F(RomDocumentTest, StoredTabOutsideTheFourBecomesTheFirst)
{
    store.numbers["Settings/tab"] = 7;
    editor->loadSettings(store);
    openSample();
    EXPECT_EQ(editor->currentTab(), 0);
}

TEST_F(RomDocumentTest, LaterLoadNeitherInitializesAgainNorReloadsBackgrounds)
{
    openSample("first.smc");
    editor->monsterPage().setMagnification(9);
    editor->monsterPage().selectEntry(5);
    const std::string second = writeSampleRom("second.smc");
    editor->openRomPath(second);
    EXPECT_EQ(editor->document().romPath(), second);
    EXPECT_EQ(ui.progressTexts.size(), 3u) << "one more load box, no second backgrounds box";
    EXPECT_EQ(editor->monsterPage().magnification(), 9) << "Initialize would have reset it";
    EXPECT_EQ(editor->monsterPage().currentEntry(), 0) << "the refresh shows the first entry";
    EXPECT_EQ(editor->settings().recentFiles.front(), second);
}

TEST_F(RomDocumentTest, UnrecognisedHeaderAnsweredNoLoadsNothing)
{
    const std::string path = dir.file("plain.bin");
    ASSERT_TRUE(writeFileBytes(path, std::vector<uint8_t>(4 << 20, 0)));
    ui.yesNoAnswers.push_back(false);
    editor->openRomPath(path);
    EXPECT_FALSE(editor->romLoaded());
    EXPECT_EQ(ui.log.front(),
              "ask: This file does not appear to be a valid Final Fantasy III ROM. Do you want to load it anyway?");
    EXPECT_FALSE(ui.progressOpen);
    EXPECT_TRUE(ui.told().empty());
}

TEST_F(RomDocumentTest, UnrecognisedHeaderAnsweredYesReadsAsHeaderedOnTheFirstLoad)
{
    // A headered sample whose header mark is damaged: only the first-run flag (true)
    // reads it right.
    const std::string path = writeSampleRom();
    std::vector<uint8_t> bytes = readFileBytes(path);
    bytes[512 + 0x20] = 0x00;
    ASSERT_TRUE(writeFileBytes(path, bytes));
    ui.yesNoAnswers.push_back(true);
    editor->openRomPath(path);
    ASSERT_TRUE(editor->romLoaded());
    EXPECT_TRUE(romState.hasCopierHeader);
    EXPECT_EQ(editor->data().monsters().graphic(0).name, sample.monsters.monsterNames[0]);
}

TEST_F(RomDocumentTest, FailedLoadKeepsTheOpenRomItsDataAndItsHeaderFlag)
{
    const std::string first = openSample();
    const std::string firstName = editor->data().monsters().graphic(0).name;
    // An unheadered file too short for the portraits: the monsters would load.
    SampleRom other;
    other.monsters.monsterNames[0] = "OTHER";
    const std::string second = dir.file("short.smc");
    ASSERT_TRUE(other.writeTo(second, false));
    std::filesystem::resize_file(second, 0x2D1D00);

    editor->openRomPath(second);
    EXPECT_EQ(ui.told(), (std::vector<std::string>{"Error loading ROM"}));
    EXPECT_EQ(editor->document().romPath(), first);
    EXPECT_TRUE(romState.hasCopierHeader);
    EXPECT_EQ(editor->data().monsters().graphic(0).name, firstName);
    EXPECT_EQ(editor->settings().recentFiles.size(), 1u);
}

TEST_F(RomDocumentTest, FileThatCannotBeOpenedIsAnError)
{
    editor->openRomPath(dir.file("missing.smc"));
    EXPECT_EQ(ui.told(), (std::vector<std::string>{"Error loading ROM"}));
    EXPECT_FALSE(editor->romLoaded());
    EXPECT_FALSE(ui.progressOpen);
}

TEST_F(RomDocumentTest, SaveWithoutChangesSaysSavedAndLeavesTheFileAlone)
{
    const std::string path = openSample();
    const std::vector<uint8_t> before = readFileBytes(path);
    const auto modified = std::filesystem::last_write_time(path);
    EXPECT_TRUE(editor->document().saveRom());
    EXPECT_EQ(ui.told(), (std::vector<std::string>{"ROM saved"}));
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(std::filesystem::last_write_time(path), modified);
}

TEST_F(RomDocumentTest, SaveWritesTheChangedPageAndClearsItsFlag)
{
    const std::string path = openSample();
    PortraitPage& portraits = editor->portraitPage();
    portraits.clickStrip(5 * 18 + 1, 10);
    portraits.pressView(0, 0);
    portraits.releaseView();
    ASSERT_TRUE(portraits.isDirty());
    EXPECT_TRUE(editor->document().saveRom());
    EXPECT_FALSE(portraits.isDirty());

    PortraitSet reread;
    ASSERT_TRUE(reread.load(path));
    EXPECT_EQ(reread.portrait(0).image.pixel(0, 0), 5);
}

TEST_F(RomDocumentTest, FailingPageSaveWritesNothingAndKeepsEveryFlag)
{
    const std::string path = openSample();
    // Portraits changed and saved fine; the monsters cannot be packed into the room.
    editor->portraitPage().Flip(0);
    editor->monsterPage().Flip(0);
    MonsterSet& monsters = editor->data().monsters();
    for (int s = 0; s < monsters.slotCount(); ++s) {
        monsters.slots[size_t(s)].data.resize(0x4000);
        monsters.slots[size_t(s)].size = 0x4000;
    }
    ASSERT_TRUE(editor->monsterPage().isDirty());
    const std::vector<uint8_t> before = readFileBytes(path);

    EXPECT_FALSE(editor->document().saveRom());
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_TRUE(editor->monsterPage().isDirty());
    EXPECT_TRUE(editor->portraitPage().isDirty());
    ASSERT_EQ(ui.told().size(), 1u);
    EXPECT_NE(ui.told().front(), "ROM saved");
    EXPECT_EQ(ui.toldIcons.back(), MessageIcon::Warning);
}

TEST_F(RomDocumentTest, AskSaveChangesFollowsTheAnswer)
{
    const std::string path = openSample();
    EXPECT_FALSE(editor->document().askSaveChanges()) << "nothing changed: nothing asked";
    EXPECT_TRUE(ui.log.empty());

    editor->portraitPage().Flip(1);
    ui.yesNoCancelAnswers = {Answer::Cancel, Answer::No};
    EXPECT_TRUE(editor->document().askSaveChanges());
    EXPECT_FALSE(editor->document().askSaveChanges());
    EXPECT_TRUE(editor->portraitPage().isDirty()) << "No neither saves nor forgets";
    EXPECT_EQ(ui.log, (std::vector<std::string>{"ask: Save changes to the ROM?", "ask: Save changes to the ROM?"}));
}

TEST_F(RomDocumentTest, YesBeforeOpeningAnotherRomSavesIntoTheOldOne)
{
    const std::string first = openSample("first.smc");
    const std::string second = writeSampleRom("second.smc");
    const std::vector<uint8_t> secondBefore = readFileBytes(second);
    const std::vector<uint8_t> firstBefore = readFileBytes(first);
    editor->portraitPage().Flip(0);
    ui.yesNoCancelAnswers.push_back(Answer::Yes);
    editor->openRomPath(second);

    EXPECT_NE(readFileBytes(first), firstBefore);
    EXPECT_EQ(readFileBytes(second), secondBefore);
    EXPECT_EQ(editor->document().romPath(), second);
    EXPECT_FALSE(editor->portraitPage().isDirty());
}

TEST_F(RomDocumentTest, FailedSaveAtTheQuestionStopsTheOpen)
{
    const std::string first = openSample("first.smc");
    const std::string second = writeSampleRom("second.smc");
    editor->portraitPage().Flip(0);
    std::filesystem::remove(first); // the save cannot copy the ROM any more
    ui.yesNoCancelAnswers.push_back(Answer::Yes);
    editor->openRomPath(second);
    EXPECT_EQ(editor->document().romPath(), first);
    EXPECT_EQ(ui.told(), (std::vector<std::string>{"Error saving portrait data"}));
}

TEST_F(RomDocumentTest, RecentEntriesOpenTheirPathsAndTheDialogIsNotShown)
{
    const std::string a = writeSampleRom("a.smc");
    const std::string b = writeSampleRom("b.smc");
    editor->openRomPath(a);
    editor->openRomPath(b);
    ASSERT_EQ(editor->settings().recentFiles, (std::vector<std::string>{b, a}));
    editor->openRecent(1);
    EXPECT_EQ(editor->document().romPath(), a);
    EXPECT_EQ(editor->settings().recentFiles, (std::vector<std::string>{a, b}));
    EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), "open dialog"), 0);
}

// The whole save goes into a copy of the ROM; each step that can fail around the
// pages' writes leaves the ROM as it was, with the page's own message.
class FailingFileSystem : public SaveFileSystem {
public:
    enum class Step { Copy, Sync, Rename };
    explicit FailingFileSystem(Step failing) : failing_(failing) {}
    bool copyFile(const std::string& from, const std::string& to) override
    {
        return failing_ != Step::Copy && real().copyFile(from, to);
    }
    bool syncFile(const std::string& path) override { return failing_ != Step::Sync && real().syncFile(path); }
    bool renameFile(const std::string& from, const std::string& to) override
    {
        return failing_ != Step::Rename && real().renameFile(from, to);
    }
    bool syncFolder(const std::string& path) override { return real().syncFolder(path); }
    void removeFile(const std::string& path) override { real().removeFile(path); }

private:
    static SaveFileSystem& real() { return realSaveFileSystem(); }
    Step failing_;
};

struct SaveFault {
    const char* name;
    std::optional<FailingFileSystem::Step> fileSystemStep;
    int failingWrite;  // n-th RomFile write of the save, 0 for none
    bool failingClose; // the flush when a data set closes the copy
    bool monstersChanged;
    const char* message;
};

class RomDocumentSaveFault : public EditorFixture, public testing::WithParamInterface<SaveFault> {};

TEST_P(RomDocumentSaveFault, LeavesTheRomByteIdenticalWithTheDataSetsMessage)
{
    const SaveFault fault = GetParam();
    const std::string path = openSample();
    if (fault.monstersChanged)
        editor->monsterPage().Flip(0);
    editor->portraitPage().Flip(0);
    editor->characterPage().Flip(0);
    const std::vector<uint8_t> before = readFileBytes(path);

    std::optional<FailingFileSystem> files;
    if (fault.fileSystemStep) {
        files.emplace(*fault.fileSystemStep);
        editor->document().setFileSystem(*files);
    }
    RomFile::injectedFailingWrite = fault.failingWrite;
    RomFile::injectedFailingClose = fault.failingClose;
    const bool saved = editor->document().saveRom();
    RomFile::injectedFailingWrite = 0;
    RomFile::injectedFailingClose = false;

    EXPECT_FALSE(saved);
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
        << "no work copy is left behind";
    EXPECT_EQ(editor->monsterPage().isDirty(), fault.monstersChanged);
    EXPECT_TRUE(editor->portraitPage().isDirty());
    EXPECT_TRUE(editor->characterPage().isDirty());
    // A fault around the pages' writes carries the first changed page's message.
    EXPECT_EQ(ui.told(), (std::vector<std::string>{fault.message}));

    // Once the fault is gone the same save goes through.
    editor->document().setFileSystem(realSaveFileSystem());
    EXPECT_TRUE(editor->document().saveRom());
    EXPECT_NE(readFileBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, RomDocumentSaveFault,
    testing::Values(
        SaveFault{"copy", FailingFileSystem::Step::Copy, 0, false, true, "Error saving monster data"},
        SaveFault{"sync", FailingFileSystem::Step::Sync, 0, false, true, "Error saving monster data"},
        SaveFault{"rename", FailingFileSystem::Step::Rename, 0, false, true, "Error saving monster data"},
        SaveFault{"firstMonsterWrite", std::nullopt, 1, false, true, "Error saving monster data"},
        SaveFault{"laterMonsterWrite", std::nullopt, 3, false, true, "Error saving monster data"},
        SaveFault{"monsterFlush", std::nullopt, 0, true, true, "Error saving monster data"},
        SaveFault{"firstPortraitWrite", std::nullopt, 1, false, false, "Error saving portrait data"},
        SaveFault{"characterWrite", std::nullopt, 8, false, false, "Error saving character sprites data"},
        SaveFault{"renameWithPortraitsFirst", FailingFileSystem::Step::Rename, 0, false, false,
                  "Error saving portrait data"}),
    [](const testing::TestParamInfo<SaveFault>& info) { return std::string(info.param.name); });

} // namespace
