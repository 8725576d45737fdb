/*
 * Tests the editor's create-patch command against a scripted user. Each test queues answers in
 * `ui` before calling `createPatch`: the yes/no/cancel reply, the original ROM to pick and the
 * patch file name. It then checks the `ui` log, the files in the temporary folder and the editor
 * state. The fixture writes an untouched sample ROM as the original and opens a second copy as the
 * edited ROM. `applied()` applies a written patch to that original, so a test can compare the
 * result with the ROM on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editor_fixture.h"
#include "patch/patch_files.h"

namespace {

// The editor on a sample ROM, with the untouched original kept beside it.
class CreatePatchTest : public EditorFixture {
protected:
    void SetUp() override
    {
        // Written before the hack is opened and from the same sample, so with no edits the two
        // files hold equal bytes.
        originalPath = writeSampleRom("original.smc");
        romPath = openSample("hack.smc");
    }
    // The ROM a patch turns the original into.
    std::vector<uint8_t> applied(const std::string& patchPath)
    {
        const std::string output = dir.file("applied.smc");
        // Removes any earlier output, so a failed apply cannot leave a previous result to be read
        // back as this one's.
        std::filesystem::remove(output);
        const PatchFileResult result = applyPatchFile(patchPath, originalPath, output);
        EXPECT_TRUE(result.ok()) << result.message;
        return readFileBytes(output);
    }

    std::string originalPath;
    std::string romPath;
};

// One answer to the save question, with whether a patch file must then exist and whether the flip
// must reach the saved ROM and so the patch.
struct SaveAnswerCase {
    const char* name;
    Answer answer;
    bool patchWritten;
    bool editInPatch;
};

class CreatePatchWithChanges : public CreatePatchTest, public testing::WithParamInterface<SaveAnswerCase> {};

TEST_P(CreatePatchWithChanges, DescribesTheFileAsSaved)
{
    const SaveAnswerCase& c = GetParam();
    // The flip leaves the page unsaved, which is what makes `createPatch` ask the save question
    // first.
    editor->portraitPage().flip(FlipDirection::Horizontal);
    const std::vector<uint8_t> onDiskBefore = readFileBytes(romPath);
    ui.yesNoCancelAnswers.push_back(c.answer);
    ui.originalRoms.push_back(originalPath);
    ui.patchFiles.push_back(dir.file("hack.bps"));
    editor->createPatch();

    EXPECT_EQ(ui.log.front(), "ask: Save changes to the ROM before creating the patch?");
    ASSERT_EQ(std::filesystem::exists(dir.file("hack.bps")), c.patchWritten);
    if (!c.patchWritten) {
        EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), "original ROM dialog"), 0);
        return;
    }
    EXPECT_EQ(editor->portraitPage().isDirty(), !c.editInPatch);
    const std::vector<uint8_t> saved = readFileBytes(romPath);
    // With Yes the save writes the flip to disk, so the bytes differ. With No the file stays as it
    // was opened.
    EXPECT_EQ(saved != onDiskBefore, c.editInPatch);
    // The patch is built from the file on disk, so applying it to the original must give exactly
    // the saved bytes in both the Yes and the No case.
    EXPECT_EQ(applied(dir.file("hack.bps")), saved);
    const std::string told = ui.told().back();
    EXPECT_EQ(told.rfind("Patch written: ", 0), 0u) << told;
    // Without the edit in it, the patch is between two equal files, and says so.
    EXPECT_NE(told.find(c.editInPatch ? " bytes of the ROM changed." : "it changes nothing"), std::string::npos) << told;
    EXPECT_EQ(ui.toldIcons.back(), MessageIcon::Information);
}

INSTANTIATE_TEST_SUITE_P(Answers, CreatePatchWithChanges,
                         testing::Values(SaveAnswerCase{"YesSavesFirst", Answer::Yes, true, true},
                                         SaveAnswerCase{"NoTakesTheFileAsItIs", Answer::No, true, false},
                                         SaveAnswerCase{"CancelStops", Answer::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreatePatchTest, AnIpsPatchWithoutChangesAsksNothingAndTheOriginalIsRemembered)
{
    ui.originalRoms.push_back(originalPath);
    ui.patchFiles.push_back(dir.file("hack.ips"));
    editor->createPatch();
    EXPECT_EQ(ui.log.front(), "original ROM dialog") << "nothing unsaved: no question";
    // The patch dialog is offered a `.bps` name, even though the user then picks an `.ips` name.
    EXPECT_EQ(ui.lastPatchProposal, dir.file("hack.bps"));
    ASSERT_TRUE(std::filesystem::exists(dir.file("hack.ips")));
    EXPECT_EQ(applied(dir.file("hack.ips")), readFileBytes(romPath));
    EXPECT_EQ(editor->settings().patchOriginal, originalPath);

    // The next patch starts at the remembered original; a cancelled dialog writes nothing.
    ui.originalRoms.push_back(std::nullopt);
    editor->createPatch();
    EXPECT_EQ(ui.lastOriginalStart, originalPath);
    // Round-trips the settings through an in-memory store, to show that the remembered original is
    // saved with them.
    MemorySettingsStore saved;
    editor->settings().save(saved);
    Settings reread;
    reread.load(saved);
    EXPECT_EQ(reread.patchOriginal, originalPath);
}

TEST_F(CreatePatchTest, AsksAgainWhenTheEditedRomIsChosenAsItsOwnOriginal)
{
    // The edited ROM, refused with the reason, then the dialog again: a cancel there
    // ends the command.
    ui.originalRoms = {romPath, std::nullopt};
    editor->createPatch();
    EXPECT_EQ(ui.told(), (std::vector<std::string>{patchAgainstItselfText}));
    // Both queued answers were taken, so the dialog really opened a second time after the refusal.
    EXPECT_TRUE(ui.originalRoms.empty()) << "the original was asked for again";
    // A cancelled original ends the command before the patch file dialog is shown.
    EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), "patch dialog"), 0);

    // The edited ROM, then the real original: the patch is made; a name without an
    // extension becomes a BPS patch.
    ui.originalRoms = {romPath, originalPath};
    ui.patchFiles.push_back(dir.file("hack"));
    editor->createPatch();
    EXPECT_TRUE(std::filesystem::exists(dir.file("hack.bps")));
}

TEST_F(CreatePatchTest, AFailureIsReportedAndWritesNothing)
{
    // A nonexistent original makes the build fail. That gives exactly one message, with a warning
    // icon, and no patch file.
    ui.originalRoms.push_back(dir.file("missing.smc"));
    ui.patchFiles.push_back(dir.file("hack.bps"));
    editor->createPatch();
    EXPECT_FALSE(std::filesystem::exists(dir.file("hack.bps")));
    ASSERT_EQ(ui.told().size(), 1u);
    EXPECT_EQ(ui.toldIcons.back(), MessageIcon::Warning);
}

} // namespace
