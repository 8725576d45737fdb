/*
 * Exercises the editor's ROM document from the outside: opening ROMs by dialog, path or recent
 * list, refusing bad files, saving, reacting to files changed on disk, keeping the SNES checksum,
 * and expanding a ROM into a new file. Each test scripts the fixture's `ui` beforehand by queueing
 * dialog results and yes/no answers, which are consumed front first. It then checks what was asked
 * (`ui.log`), what was told (`ui.told()`), the pages' dirty flags and the bytes on disk.
 * Parameterised suites read tables of structs whose `name` becomes the test name. Save-fault tests
 * swap the document's file system through `setFileSystem` and must switch back before the
 * substitute is destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "editor_fixture.h"
#include "file/system_error.h"
#include "read_only_file_system.h"
#include "rom/monsters/monster_layout.h"
#include "rom/rom_image.h"
#include "rom/snes_checksum.h"
#include "support/file_bytes.h"
#include "support/system_user.h"
#include "file/save_file_system.h"

namespace {

using RomDocumentTest = EditorFixture;

TEST_F(RomDocumentTest, CancelledOpenDialogChangesNothing)
{
    // A `nullopt` file result plays a cancelled open dialog; only the dialog itself may then
    // appear in the log, with no progress box.
    ui.romFiles.push_back(std::nullopt);
    editor->openRom();
    EXPECT_FALSE(editor->romLoaded());
    EXPECT_EQ(ui.log, (std::vector<std::string>{"open dialog"}));
    EXPECT_TRUE(ui.progressTexts.empty());
}

TEST_F(RomDocumentTest, FirstLoadSetsUpEveryPageAndTheRememberedTab)
{
    // Stored tab 2 is expected to come back as `PictureKind::Portrait`, the third of the four tabs
    // in the order the switch test lists them.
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
    EXPECT_EQ(editor->currentTab(), PictureKind::Portrait);
    // Exactly two progress texts: the ROM load and the one-time backgrounds load; `progressOpen`
    // being false afterwards shows the box was closed again.
    EXPECT_EQ(ui.progressTexts,
              (std::vector<std::string>{"Loading Final Fantasy III ROM ...", "Loading backgrounds ..."}));
    EXPECT_FALSE(ui.progressOpen);
    EXPECT_TRUE(editor->backdrops().backgroundsLoaded);
    EXPECT_EQ(editor->settings().recentFiles, (std::vector<std::string>{path}));
    EXPECT_TRUE(ui.told().empty());
}

TEST_F(RomDocumentTest, EveryTabShowsItsPageAndIsTheCurrentOneAfterASwitch)
{
    openSample();
    // Monster and Esper are two tabs over one monster page, so both must map to `monsterPage()`;
    // every other tab has its own page.
    const std::pair<PictureKind, EditorPage*> shown[] = {{PictureKind::Monster, &editor->monsterPage()},
                                                       {PictureKind::Esper, &editor->monsterPage()},
                                                       {PictureKind::Portrait, &editor->portraitPage()},
                                                       {PictureKind::Character, &editor->characterPage()}};
    for (const auto& [tab, page] : shown) {
        editor->switchPage(tab);
        EXPECT_EQ(editor->currentPage(), page) << int(tab);
        EXPECT_EQ(editor->currentTab(), tab) << int(tab);
    }
}

TEST_F(RomDocumentTest, StoredTabOutsideTheFourBecomesTheFirst)
{
    // 7 lies outside the four tabs, so the editor is expected to fall back to the first tab,
    // Monster.
    store.numbers["Settings/tab"] = 7;
    editor->loadSettings(store);
    openSample();
    EXPECT_EQ(editor->currentTab(), PictureKind::Monster);
}

TEST_F(RomDocumentTest, LaterLoadNeitherInitializesAgainNorReloadsBackgrounds)
{
    openSample("first.smc");
    // Magnification and selection are changed before the second open so the test can tell a full
    // re-initialisation from a refresh.
    editor->monsterPage().setMagnification(9);
    editor->monsterPage().selectEntry(5);
    const std::string second = writeSampleRom("second.smc");
    editor->openRomPath(second);
    EXPECT_EQ(editor->document().romPath(), second);
    // The first open showed two progress texts; a second open that adds only its load box makes
    // three.
    EXPECT_EQ(ui.progressTexts.size(), 3u) << "one more load box, no second backgrounds box";
    EXPECT_EQ(editor->monsterPage().magnification(), 9) << "Initialize would have reset it";
    // The refresh goes back to entry 0 even though entry 5 was selected, while the magnification
    // of 9 survives.
    EXPECT_EQ(editor->monsterPage().currentEntry(), 0) << "the refresh shows the first entry";
    EXPECT_EQ(editor->settings().recentFiles.front(), second);
}

TEST_F(RomDocumentTest, UnrecognisedHeaderAnsweredNoLoadsNothing)
{
    const std::string path = dir.file("plain.bin");
    // 4 << 20 is 4194304 zero bytes, exactly 4 MiB with nothing recognisable in it, so the loader
    // has to ask; the queued false answers that question with No.
    ASSERT_TRUE(writeFileBytes(path, std::vector<uint8_t>(4 << 20, 0)));
    ui.yesNoAnswers.push_back(false);
    editor->openRomPath(path);
    EXPECT_FALSE(editor->romLoaded());
    EXPECT_EQ(ui.log.front(),
              "ask: This file does not appear to be a valid Final Fantasy III ROM. Do you want to load it anyway?");
    // The not-a-ROM question has to be among those asked without Yes as the default.
    EXPECT_EQ(ui.noDefaultQuestions, std::vector<std::string>{notAGameRomQuestion}) << "Yes can do harm";
    EXPECT_FALSE(ui.progressOpen);
    EXPECT_TRUE(ui.told().empty());
}

TEST_F(RomDocumentTest, UnrecognisedHeaderAnsweredYesReadsAsHeaderedWhenTheSizeSaysSo)
{
    // A headered sample whose header mark is damaged: its size, 512 bytes over whole
    // kilobytes, says there is a header.
    const std::string path = writeSampleRom();
    std::vector<uint8_t> bytes = readFileBytes(path);
    // Offset 512 skips the copier header; zeroing the byte 0x20 into the ROM damages the header
    // mark, so detection fails but the file size stays 4 MiB + 512.
    bytes[512 + 0x20] = 0x00;
    ASSERT_TRUE(writeFileBytes(path, bytes));
    ui.yesNoAnswers.push_back(true);
    editor->openRomPath(path);
    ASSERT_TRUE(editor->romLoaded());
    // After Yes, the header flag comes from the size alone: 512 bytes over whole kilobytes means a
    // copier header, so the monster names read back at the right offsets.
    EXPECT_TRUE(editor->document().image().copierHeader());
    EXPECT_EQ(editor->data().monsters().graphic(0).name, sample.monsters.monsterNames[0]);
}

TEST_F(RomDocumentTest, FailedLoadKeepsTheOpenRomItsDataAndItsHeaderFlag)
{
    const std::string first = openSample();
    const std::string firstName = editor->data().monsters().graphic(0).name;
    // An unheadered file too short for the monster graphics.
    SampleRom other;
    other.monsters.monsterNames[0] = "OTHER";
    const std::string second = dir.file("short.smc");
    ASSERT_TRUE(other.writeTo(second, false));
    // Written unheadered, then cut to 0x2D1D00 = 2956544 bytes, the length quoted in the expected
    // message.
    std::filesystem::resize_file(second, 0x2D1D00);

    editor->openRomPath(second);
    ASSERT_EQ(ui.told().size(), 1u);
    // `rfind(prefix, 0) == 0` is a starts-with check; the rest of the message is not pinned.
    EXPECT_EQ(ui.told().front().rfind("Error loading ROM\n\nThe file is only 2956544 bytes long", 0), 0u);
    EXPECT_EQ(editor->document().romPath(), first);
    // The second file was unheadered, so a true flag proves the failed load did not touch the
    // first ROM's header flag.
    EXPECT_TRUE(editor->document().image().copierHeader());
    EXPECT_EQ(editor->data().monsters().graphic(0).name, firstName);
    // The failed path must not enter the recent list beside the first one.
    EXPECT_EQ(editor->settings().recentFiles.size(), 1u);
}

// One refused open: `arrange` builds the bad file in the fixture's folder and returns its path,
// and `reasonPart` must appear in the error text.
struct OpenRefusal {
    const char* name;
    // Makes the file and returns its path.
    std::string (*arrange)(EditorFixture& fixture);
    const char* reasonPart;
};

// Four refusals: a path that was never created, a folder, a zero-byte file, and a headered 3 MiB
// file whose monster layout is only assumed.
const OpenRefusal openRefusals[] = {
    {"Missing", [](EditorFixture& f) { return f.dir.file("missing.smc"); }, "does not exist."},
    {"Folder",
     [](EditorFixture& f) {
         std::filesystem::create_directory(f.dir.file("folder.smc"));
         return f.dir.file("folder.smc");
     },
     "is a folder, not a ROM file."},
    {"Empty",
     [](EditorFixture& f) {
         // An empty byte span gives a file of length zero, not a missing file.
         EXPECT_TRUE(writeFileBytes(f.dir.file("empty.smc"), {}));
         return f.dir.file("empty.smc");
     },
     "The file is empty."},
    {"ThreeMiBWithoutTheCode",
     [](EditorFixture& f) {
         // With the layout kind set to `Assumed` and the headered file cut to 3 MiB + 512 =
         // 3146240 bytes, the loader is expected to say it cannot place the monster graphics.
         f.sample.monsters.layout.kind = MonsterLayout::Kind::Assumed;
         const std::string path = f.writeSampleRom("small.smc", true);
         std::filesystem::resize_file(path, 3 * 1024 * 1024 + 512);
         return path;
     },
     "but Quillfern cannot tell where it keeps the monster graphics"},
};

// Combines the editor fixture with a parameter, so each table row runs as its own test against a
// fresh editor.
class RomDocumentOpenRefusal : public EditorFixture, public testing::WithParamInterface<OpenRefusal> {};

TEST_P(RomDocumentOpenRefusal, SaysErrorLoadingRomAndWhy)
{
    // `arrange` receives the fixture, so a row may change `sample` or `dir` before the path is
    // opened.
    editor->openRomPath(GetParam().arrange(*this));
    ASSERT_EQ(ui.told().size(), 1u);
    const std::string text = ui.told().front();
    EXPECT_EQ(text.rfind("Error loading ROM\n\n", 0), 0u) << text;
    EXPECT_NE(text.find(GetParam().reasonPart), std::string::npos) << text;
    // Refusals to open carry the error icon; the failed page save below uses a warning instead.
    EXPECT_EQ(ui.toldIcons.back(), MessageIcon::Error);
    EXPECT_FALSE(editor->romLoaded());
    EXPECT_FALSE(ui.progressOpen);
    EXPECT_TRUE(editor->settings().recentFiles.empty());
}

// Test names come from each row's `name`, which must stay a valid identifier for GoogleTest.
INSTANTIATE_TEST_SUITE_P(Cases, RomDocumentOpenRefusal, testing::ValuesIn(openRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RomDocumentTest, SaveWithoutChangesSaysSavedAndLeavesTheFileAlone)
{
    const std::string path = openSample();
    const std::vector<uint8_t> before = readFileBytes(path);
    const auto modified = std::filesystem::last_write_time(path);
    // With no dirty page, `saveRom` still reports success and tells the user, yet the file's bytes
    // and modification time must stay as they were.
    EXPECT_TRUE(editor->document().saveRom());
    EXPECT_EQ(ui.told(), (std::vector<std::string>{"ROM saved"}));
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(std::filesystem::last_write_time(path), modified);
}

TEST_F(RomDocumentTest, SaveWritesTheChangedPageAndClearsItsFlag)
{
    const std::string path = openSample();
    PortraitPage& portraits = editor->portraitPage();
    // Clicking at x = 5 * 18 + 1 = 91 in the strip is expected to select colour 5, which the
    // reread below finds at pixel (0, 0).
    portraits.clickStrip(5 * 18 + 1, 10);
    // Pressing and releasing at (0, 0) paints that one pixel with the selected colour and makes
    // the page dirty.
    portraits.pressView(0, 0);
    portraits.releaseView();
    ASSERT_TRUE(portraits.isDirty());
    EXPECT_TRUE(editor->document().saveRom());
    EXPECT_FALSE(portraits.isDirty());

    PortraitSet reread;
    // A fresh `PortraitSet` read from the saved file as headered proves that the bytes reached the
    // disk, not just memory.
    ASSERT_TRUE(reread.load(RomImage(readFileBytes(path), true)));
    EXPECT_EQ(reread.portrait(0).image.pixel(0, 0), 5);
}

TEST_F(RomDocumentTest, FailingPageSaveWritesNothingAndKeepsEveryFlag)
{
    const std::string path = openSample();
    // Portraits changed and saved fine; the monsters cannot be packed into the room.
    editor->portraitPage().flip(FlipDirection::Horizontal);
    editor->monsterPage().flip(FlipDirection::Horizontal);
    MonsterSet& monsters = editor->data().monsters();
    // Every monster slot is grown to 0x4000 = 16384 bytes so that, as the comment above says, they
    // no longer fit and the monster save fails.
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
    // A page that cannot be packed is reported with a warning icon, not an error.
    EXPECT_EQ(ui.toldIcons.back(), MessageIcon::Warning);
}

TEST_F(RomDocumentTest, AskSaveChangesFollowsTheAnswer)
{
    const std::string path = openSample();
    // With nothing changed it returns false and asks nothing; the answers below expect true after
    // Cancel and false after No.
    EXPECT_FALSE(editor->document().askSaveChanges()) << "nothing changed: nothing asked";
    EXPECT_TRUE(ui.log.empty());

    editor->portraitPage().flip(FlipDirection::Vertical);
    // Answers are consumed in order, Cancel for the first call and No for the second.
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
    editor->portraitPage().flip(FlipDirection::Horizontal);
    // Yes to the save question before switching ROMs saves the edit into the first file; the
    // second file must stay byte for byte as written.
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
    editor->portraitPage().flip(FlipDirection::Horizontal);
    // With the first ROM gone, the save at the question fails, so the open stops and the first
    // path stays current; the message names portraits, the only changed page.
    std::filesystem::remove(first); // the save cannot read the ROM any more
    ui.yesNoCancelAnswers.push_back(Answer::Yes);
    editor->openRomPath(second);
    EXPECT_EQ(editor->document().romPath(), first);
    EXPECT_EQ(ui.told(), (std::vector<std::string>{"Error saving portrait data\n\nThe file \"" + first +
                                                   "\" does not exist."}));
}

TEST_F(RomDocumentTest, RecentEntriesOpenTheirPathsAndTheDialogIsNotShown)
{
    const std::string a = writeSampleRom("a.smc");
    const std::string b = writeSampleRom("b.smc");
    editor->openRomPath(a);
    editor->openRomPath(b);
    ASSERT_EQ(editor->settings().recentFiles, (std::vector<std::string>{b, a}));
    // The list is newest first, {b, a}, so index 1 opens `a`, which then moves to the front.
    editor->openRecent(1);
    EXPECT_EQ(editor->document().romPath(), a);
    EXPECT_EQ(editor->settings().recentFiles, (std::vector<std::string>{a, b}));
    // Opening from the recent list goes by path and never shows the open dialog.
    EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), "open dialog"), 0);
}

// The whole save goes into a copy of the ROM; each step that can fail around the
// pages' writes leaves the ROM as it was, with the page's own message.
class FailingFileSystem : public SaveFileSystem {
public:
    // The one file step made to fail; `syncFolder` and `removeFile` always pass through, so a work
    // copy can still be removed after a fault.
    enum class Step { Write, Sync, Rename };
    explicit FailingFileSystem(Step failing) : failing_(failing) {}
    std::string writeProblem(const std::filesystem::path& path) override { return real().writeProblem(path); }
    bool writeFile(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                   const std::filesystem::path& permissionsFrom) override
    {
        // The `&&` short-circuits, so on the failing step the real write is never made and nothing
        // reaches the disk.
        return failing_ != Step::Write && real().writeFile(target, bytes, permissionsFrom);
    }
    bool syncFile(const std::filesystem::path& path) override { return failing_ != Step::Sync && real().syncFile(path); }
    bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return failing_ != Step::Rename && real().renameFile(from, to);
    }
    bool syncFolder(const std::filesystem::path& path) override { return real().syncFolder(path); }
    void removeFile(const std::filesystem::path& path) override { real().removeFile(path); }

private:
    static SaveFileSystem& real() { return realSaveFileSystem(); }
    Step failing_;
};

// One save fault: a file system step to fail (none uses the real file system), a RomImage write to
// fail, whether the monsters were also changed, and the message that must head the report.
struct SaveFault {
    const char* name;
    std::optional<FailingFileSystem::Step> fileSystemStep;
    // Counted from 1 over the writes into the image during one save, so 0 injects nothing.
    int failingWrite; // n-th write of the save into the ROM image, 0 for none
    // Decides which page is first among the changed ones, and with it which page's message is
    // expected.
    bool monstersChanged;
    const char* message;
};

class RomDocumentSaveFault : public EditorFixture, public testing::WithParamInterface<SaveFault> {};

TEST_P(RomDocumentSaveFault, LeavesTheRomByteIdenticalWithTheDataSetsMessage)
{
    const SaveFault fault = GetParam();
    const std::string path = openSample();
    if (fault.monstersChanged)
        editor->monsterPage().flip(FlipDirection::Horizontal);
    editor->portraitPage().flip(FlipDirection::Horizontal);
    editor->characterPage().flip(FlipDirection::Horizontal);
    const std::vector<uint8_t> before = readFileBytes(path);

    // The substitute lives in an `optional` in this scope; the document is pointed back at the
    // real file system below before the substitute is destroyed at the end of the test.
    std::optional<FailingFileSystem> files;
    if (fault.fileSystemStep) {
        files.emplace(*fault.fileSystemStep);
        editor->document().setFileSystem(*files);
    }
    // The injected failure is a static on `RomImage`, so it is set only around this one save and
    // reset straight after, leaving the retry below and every other test unaffected.
    RomImage::injectedFailingWrite = fault.failingWrite;
    const bool saved = editor->document().saveRom();
    RomImage::injectedFailingWrite = 0;

    EXPECT_FALSE(saved);
    EXPECT_EQ(readFileBytes(path), before);
    // The folder held only the ROM before the save, so a count of 1 shows no work copy is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
        << "no work copy is left behind";
    EXPECT_EQ(editor->monsterPage().isDirty(), fault.monstersChanged);
    EXPECT_TRUE(editor->portraitPage().isDirty());
    EXPECT_TRUE(editor->characterPage().isDirty());
    // A fault around the pages' writes carries the first changed page's message; a
    // failed file step adds the file and the system's reason (the fault's: EIO).
    const std::string told = fault.fileSystemStep
                                 ? fault.message + ("\n\n" + path + ": " + systemErrorText(0) + ". Nothing was written.")
                                 : std::string(fault.message);
    EXPECT_EQ(ui.told(), (std::vector<std::string>{told}));

    // Once the fault is gone the same save goes through.
    editor->document().setFileSystem(realSaveFileSystem());
    // The same save succeeding afterwards shows that the fault kept the edits and their dirty
    // flags.
    EXPECT_TRUE(editor->document().saveRom());
    EXPECT_NE(readFileBytes(path), before);
}

// With monsters changed, every fault reports monster data; without them, write 1 lands in
// portraits and write 8 in character sprites, and a rename failure reports portraits.
INSTANTIATE_TEST_SUITE_P(
    EachStep, RomDocumentSaveFault,
    testing::Values(
        SaveFault{"write", FailingFileSystem::Step::Write, 0, true, "Error saving monster data"},
        SaveFault{"sync", FailingFileSystem::Step::Sync, 0, true, "Error saving monster data"},
        SaveFault{"rename", FailingFileSystem::Step::Rename, 0, true, "Error saving monster data"},
        SaveFault{"firstMonsterWrite", std::nullopt, 1, true, "Error saving monster data"},
        SaveFault{"laterMonsterWrite", std::nullopt, 3, true, "Error saving monster data"},
        SaveFault{"firstPortraitWrite", std::nullopt, 1, false, "Error saving portrait data"},
        SaveFault{"characterWrite", std::nullopt, 8, false, "Error saving character sprites data"},
        SaveFault{"renameWithPortraitsFirst", FailingFileSystem::Step::Rename, 0, false,
                  "Error saving portrait data"}),
    [](const testing::TestParamInfo<SaveFault>& info) { return std::string(info.param.name); });

// Another program writes into the open ROM's file between open and save.
struct ForeignChange {
    const char* name;
    // Offset into the ROM after the 512-byte copier header, which the test adds when it writes.
    uint32_t romOffset;   // where the other program wrote
    bool insidePortraits; // the portrait save writes that byte again
    bool answer;
};

class RomDocumentChangedOnDisk : public EditorFixture, public testing::WithParamInterface<ForeignChange> {};

TEST_P(RomDocumentChangedOnDisk, AsksAndKeepsWhatTheOtherProgramWroteElsewhere)
{
    const ForeignChange& c = GetParam();
    const std::string path = openSample();
    editor->portraitPage().flip(FlipDirection::Horizontal);
    std::vector<uint8_t> foreign = readFileBytes(path);
    // XOR with 0x5A always changes the byte, so the file really differs from what was opened.
    foreign[512 + c.romOffset] ^= 0x5A;
    ASSERT_TRUE(writeFileBytes(path, foreign));
    ui.yesNoAnswers.push_back(c.answer);

    // The return value follows the answer: No saves nothing and returns false, Yes saves and
    // returns true.
    EXPECT_EQ(editor->document().saveRom(), c.answer);
    ASSERT_FALSE(ui.log.empty());
    EXPECT_EQ(ui.log.front(), std::string("ask: ") + changedOnDiskQuestion);
    // The changed-on-disk question must be asked without Yes as the default.
    EXPECT_EQ(ui.noDefaultQuestions, std::vector<std::string>{changedOnDiskQuestion}) << "Yes can do harm";
    const std::vector<uint8_t> after = readFileBytes(path);
    if (!c.answer) {
        EXPECT_EQ(after, foreign) << "No writes nothing";
        EXPECT_TRUE(editor->portraitPage().isDirty());
        EXPECT_TRUE(ui.told().empty());
        return;
    }
    EXPECT_FALSE(editor->portraitPage().isDirty());
    EXPECT_EQ(ui.told(), (std::vector<std::string>{"ROM saved"}));
    // A foreign byte outside the portrait data survives the save; one inside is overwritten by the
    // portrait save.
    EXPECT_EQ(after[512 + c.romOffset] == foreign[512 + c.romOffset], !c.insidePortraits);
    PortraitSet reread;
    ASSERT_TRUE(reread.load(RomImage(after, true)));
    // The portrait on disk must match the edited one in memory, whatever the other program wrote.
    EXPECT_EQ(reread.portrait(0).image.pixels, editor->data().portraits().portrait(0).image.pixels);

    // What was written is the new baseline: the next save asks nothing.
    editor->portraitPage().flip(FlipDirection::Vertical);
    // The log is cleared so that only the second save's traffic is compared: just "ROM saved", no
    // question.
    ui.log.clear();
    EXPECT_TRUE(editor->document().saveRom());
    EXPECT_EQ(ui.log, (std::vector<std::string>{"tell: ROM saved"}));
}

// 0x100000 lies outside what the portrait save writes and 0x2D1D00 + 7 inside, each tried with
// both answers.
INSTANTIATE_TEST_SUITE_P(Cases, RomDocumentChangedOnDisk,
                         testing::Values(ForeignChange{"OutsideAnsweredYes", 0x100000, false, true},
                                         ForeignChange{"InsideAnsweredYes", 0x2D1D00 + 7, true, true},
                                         ForeignChange{"OutsideAnsweredNo", 0x100000, false, false},
                                         ForeignChange{"InsideAnsweredNo", 0x2D1D00 + 7, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RomDocumentTest, ASaveIntoAFileAnotherProgramCutSaysWhy)
{
    const std::string path = openSample();
    editor->monsterPage().flip(FlipDirection::Horizontal);
    std::vector<uint8_t> cut = readFileBytes(path);
    // 512 + 0x330000 = 3342848 bytes, against the 4194816 (4 MiB + 512) it had when opened.
    cut.resize(512 + 0x330000); // ends inside the monster graphics
    ASSERT_TRUE(writeFileBytes(path, cut));
    // Yes is queued in case the changed-on-disk question comes, so it is the size check, not a No,
    // that stops the save.
    ui.yesNoAnswers.push_back(true);
    EXPECT_FALSE(editor->document().saveRom());
    ASSERT_EQ(ui.told().size(), 1u);
    EXPECT_EQ(ui.told().front(), "Error saving monster data\n\nThe ROM file is now " + std::to_string(cut.size()) +
                                     " bytes; it was " + std::to_string(4 * 1024 * 1024 + 512) +
                                     " bytes when it was opened or last saved. Another program cut it, so the data "
                                     "no longer fits. Nothing was saved.");
    EXPECT_EQ(readFileBytes(path), cut);
    EXPECT_TRUE(editor->monsterPage().isDirty());
}

TEST_F(RomDocumentTest, AnUnchangedFileIsSavedWithoutAQuestion)
{
    openSample();
    editor->portraitPage().flip(FlipDirection::Horizontal);
    EXPECT_TRUE(editor->document().saveRom());
    // A log with only the final message shows no changed-on-disk question for a file nobody
    // touched.
    EXPECT_EQ(ui.log, (std::vector<std::string>{"tell: ROM saved"}));
}

// A file system on which the ROM may not be written, the way a read-only mount or a
// protected file is (root could write a protected file, so this stands in for it).

TEST_F(RomDocumentTest, AReadOnlyRomOpensExportsAndRefusesToSaveWithTheReason)
{
    const std::string path = writeSampleRom();
    // 0444 makes the file read-only for everyone; opening still has to succeed.
    std::filesystem::permissions(path, std::filesystem::perms(0444));
    editor->openRomPath(path);
    ASSERT_TRUE(editor->romLoaded()) << testing::PrintToString(ui.log);
    const std::vector<uint8_t> before = readFileBytes(path);

    // The export goes to a separate PNG in the same folder and must work although the ROM cannot
    // be written.
    ui.exportChoices.push_back(ScriptedUserInterface::ExportChoice{dir.file("monster.png"), ExportFileType::Png});
    editor->monsterPage().exportFile();
    EXPECT_TRUE(std::filesystem::exists(dir.file("monster.png")));

    editor->portraitPage().flip(FlipDirection::Horizontal);
    // Undo then redo leaves the flip applied and the page dirty.
    editor->portraitPage().undo();
    editor->portraitPage().redo();
    ASSERT_TRUE(editor->portraitPage().isDirty());
    // Built with no file, it refuses every path with "Read-only file system"; this stands in for
    // the mode bits, which root could ignore.
    ReadOnlyFileSystem readOnly;
    editor->document().setFileSystem(readOnly);
    ui.log.clear();
    EXPECT_FALSE(editor->document().saveRom());
    EXPECT_EQ(ui.told(), (std::vector<std::string>{
                             "The ROM file cannot be written: Read-only file system. Nothing was saved."}));
    EXPECT_TRUE(editor->portraitPage().isDirty());
    EXPECT_EQ(readFileBytes(path), before);
    // The refused save must not change the file's permissions either.
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0444));
}

TEST_F(RomDocumentTest, AProtectedRomIsNotReplacedBehindTheUsersBack)
{
    // The check is skipped where mode bits do not stop writes, such as when running as root.
    if (!filePermissionsApply())
        GTEST_SKIP() << "root may write any file";
    const std::string path = openSample();
    std::filesystem::permissions(path, std::filesystem::perms(0444));
    editor->portraitPage().flip(FlipDirection::Horizontal);
    EXPECT_FALSE(editor->document().saveRom());
    // The refusal comes from the system itself, so the expected text is built from
    // `writeRefusedText()`.
    EXPECT_EQ(ui.told(), (std::vector<std::string>{"The ROM file cannot be written: " + writeRefusedText() +
                                                   ". Nothing was saved."}));
    EXPECT_TRUE(editor->portraitPage().isDirty());
}

struct VanishedRom {
    const char* name;
    // Replaces the open ROM's file between open and save.
    void (*replace)(const std::string& path);
    const char* reasonPart;
};

class RomDocumentVanished : public EditorFixture, public testing::WithParamInterface<VanishedRom> {};

TEST_P(RomDocumentVanished, SaveReportsItAndLosesNothing)
{
    const std::string path = openSample();
    const std::vector<uint8_t> original = readFileBytes(path);
    editor->portraitPage().flip(FlipDirection::Horizontal);
    GetParam().replace(path);

    EXPECT_FALSE(editor->document().saveRom());
    ASSERT_EQ(ui.told().size(), 1u);
    // A vanished file is reported under the changed page's heading, here portraits.
    EXPECT_EQ(ui.told().front().rfind("Error saving portrait data\n\n", 0), 0u) << ui.told().front();
    EXPECT_NE(ui.told().front().find(GetParam().reasonPart), std::string::npos) << ui.told().front();
    EXPECT_TRUE(editor->portraitPage().isDirty());

    // Once the file is back, the edit is still there to be saved.
    std::filesystem::remove_all(path);
    ASSERT_TRUE(writeFileBytes(path, original));
    EXPECT_TRUE(editor->document().saveRom());
    EXPECT_FALSE(editor->portraitPage().isDirty());
    // A successful retry writes the kept edit, so the file differs from the original.
    EXPECT_NE(readFileBytes(path), original);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RomDocumentVanished,
    testing::Values(VanishedRom{"Removed", [](const std::string& path) { std::filesystem::remove(path); },
                                "does not exist."},
                    VanishedRom{"BecameAFolder",
                                [](const std::string& path) {
                                    // The file is removed first because a folder cannot be created
                                    // over an existing file.
                                    std::filesystem::remove(path);
                                    std::filesystem::create_directory(path);
                                },
                                "is a folder, not a ROM file."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The sample ROM with the header's checksum pair made right, or made wrong on purpose.
std::string withChecksum(const std::string& path, bool right)
{
    // Headered or not is decided from the bytes, so `writeChecksum` and `fileBytes` work on the
    // same layout the editor will detect.
    std::vector<uint8_t> bytes = readFileBytes(path);
    RomImage image(bytes, detectCopierHeader(bytes) == CopierHeader::Headered);
    EXPECT_TRUE(writeChecksum(image));
    if (!right) {
        // The four bytes from the complement offset cover both 16-bit values, read little-endian
        // as 0x0201 and 0x0403, whose sum 0x0604 is not 0xFFFF, so the pair no longer agrees.
        const uint8_t wrong[4] = {1, 2, 3, 4};
        image.writeAt(SnesChecksum::complementOffset, wrong, sizeof wrong);
    }
    EXPECT_TRUE(writeFileBytes(path, image.fileBytes()));
    return path;
}

// Reads a file the way the editor would, with the copier header detected from the bytes.
RomImage imageOfFile(const std::string& path)
{
    std::vector<uint8_t> bytes = readFileBytes(path);
    const bool header = detectCopierHeader(bytes) == CopierHeader::Headered;
    return RomImage(std::move(bytes), header);
}

} // namespace

// A right checksum pair stays right through Save and Save As; one that was wrong when
// found is left as it is, since the file may be a hack that keeps it so on purpose.
TEST_F(RomDocumentTest, SavesKeepARightChecksumRightAndLeaveAWrongOneAlone)
{
    // Runs the same Save and Save As steps once with a right pair and once with a wrong one.
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        const std::string path = withChecksum(writeSampleRom(right ? "right.smc" : "wrong.smc"), right);
        // Kept so that a wrong pair can be compared unchanged after the save.
        const std::optional<SnesChecksum> before = storedChecksum(imageOfFile(path));
        editor->openRomPath(path);
        editor->portraitPage().flip(FlipDirection::Horizontal);
        ASSERT_TRUE(editor->document().saveRom());
        const RomImage saved = imageOfFile(path);
        // A right pair is recomputed after the edit; a wrong one is not fixed.
        EXPECT_EQ(checksumAgrees(saved), right);
        if (!right) {
            // The wrong pair must come back exactly as stored, not just still wrong.
            EXPECT_EQ(storedChecksum(saved), before);
        }

        // A second flip makes the page dirty again, so Save As has a change to write into the
        // copy.
        editor->portraitPage().flip(FlipDirection::Vertical);
        const std::string copy = dir.file(right ? "right copy.smc" : "wrong copy.smc");
        ui.saveRomFiles.push_back(copy);
        ASSERT_TRUE(editor->document().saveRomAs());
        EXPECT_EQ(checksumAgrees(imageOfFile(copy)), right);
    }
}

namespace {

// Expand ROM on the game as sold: unsaved edits are asked about, the expanded image goes
// to a new file the user names (never over the open one), and that file is then open.
TEST_F(RomDocumentTest, ExpandWritesANewFileAndOpensItLeavingTheSoldOneAsItWas)
{
    // The sample becomes the game as sold, which the status line and the `Vanilla` layout check
    // confirm.
    sample.makeUnexpanded();
    const std::string sold = openSample("sold.smc");
    const std::vector<uint8_t> soldBytes = readFileBytes(sold);
    ASSERT_EQ(detectMonsterLayout(editor->document().image()).kind, MonsterLayout::Kind::Vanilla);
    EXPECT_NE(editor->statusLine().find("as sold"), std::string::npos) << editor->statusLine();

    editor->portraitPage().flip(FlipDirection::Vertical);
    // No to the save question, so the flipped portrait is dropped rather than written.
    ui.yesNoCancelAnswers = {Answer::No};
    // The open file is refused with a reason, then a name without an extension is taken.
    ui.expandedRomFiles = {sold, dir.file("big")};
    editor->expandRom();

    const std::string big = dir.file("big.smc");
    // After the refusal the dialog is shown again with the refused name as its proposal.
    EXPECT_EQ(ui.lastExpandProposal, sold) << "asked again with the refused name";
    EXPECT_EQ(readFileBytes(sold), soldBytes) << "the ROM as sold is never written";
    EXPECT_EQ(editor->document().romPath(), big);
    EXPECT_EQ(detectMonsterLayout(editor->document().image()).kind, MonsterLayout::Kind::Expanded);
    // 4 MiB of expanded ROM plus the 512-byte copier header the sold file had.
    EXPECT_EQ(readFileBytes(big).size(), (4u << 20) + 512u) << "the copier header is kept";
    EXPECT_FALSE(editor->portraitPage().isDirty()) << "the edit the user chose not to save is not carried over";
    // Two messages: one telling why the open file was refused, and one reporting the expansion.
    EXPECT_EQ(ui.told(), (std::vector<std::string>{expandedElsewhereText, expandedText}));
}

TEST_F(RomDocumentTest, ExpandRefusesAnExpandedRomBeforeAskingAnything)
{
    const std::string path = openSample();
    const std::vector<uint8_t> before = readFileBytes(path);
    editor->portraitPage().flip(FlipDirection::Vertical);
    // The sample is already expanded, so the refusal comes before the save question and before any
    // file dialog.
    editor->expandRom();

    ASSERT_EQ(ui.told().size(), 1u);
    EXPECT_EQ(ui.told().front().rfind(expandErrorText, 0), 0u) << ui.told().front();
    // The single log entry is the error message itself.
    EXPECT_EQ(ui.log.size(), 1u) << "no save question, no file dialog";
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_TRUE(editor->portraitPage().isDirty());
}

TEST_F(RomDocumentTest, ExpandProposesANameBesideTheRomAndACancelWritesNothing)
{
    sample.makeUnexpanded();
    const std::string sold = openSample("sold.smc");
    // A `nullopt` name plays a cancelled save dialog.
    ui.expandedRomFiles = {std::nullopt};
    editor->expandRom();
    // The proposal sits beside the open ROM: its stem, "-expanded", then its extension.
    EXPECT_EQ(ui.lastExpandProposal, dir.file("sold-expanded.smc"));
    EXPECT_EQ(editor->document().romPath(), sold);
    EXPECT_FALSE(std::filesystem::exists(dir.file("sold-expanded.smc")));
    EXPECT_TRUE(ui.told().empty());
}

}  // namespace
