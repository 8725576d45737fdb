// The live link with an external pixel editor, without a window: a fake watcher whose
// changes and pauses the test triggers, and a fake launcher.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include "editor_fixture.h"
#include "fake_file_watcher.h"
#include "fake_program_launcher.h"
#include "image/png_file.h"
#include "pages/document/settings.h"
#include "rom/monsters/monster_set.h"
#include "support/colours_reversed.h"
#include "support/shaded_sprite.h"

namespace {

constexpr const char* clockTime = "14:03:27";
constexpr const char* asInTheFile = " (colours: As in the file)";

IndexedImage readPicture(const std::string& path)
{
    IndexedImage picture;
    EXPECT_EQ(ReadPng(picture, path, 256, 1024, 1024), ImageFileResult::Ok) << path;
    return picture;
}

// Pixels of colour 0 are transparent whatever colour entry 0 holds; the others must
// show the same colour.
void expectSamePicture(const IndexedImage& shown, const IndexedImage& expected)
{
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const bool transparent = expected.pixel(x, y) == 0;
            ASSERT_EQ(shown.pixel(x, y) == 0, transparent) << x << "," << y;
            if (!transparent) {
                ASSERT_EQ(shown.GetPixelColor(x, y), expected.GetPixelColor(x, y)) << x << "," << y;
            }
        }
    }
}

// What the artist draws: a band of colour `index` across the picture at `row`.
IndexedImage withBand(const IndexedImage& picture, int row, uint8_t index)
{
    IndexedImage painted;
    painted.width = picture.width;
    painted.height = picture.height;
    painted.colorCount = picture.colorCount;
    painted.palette = picture.palette;
    painted.pixels = picture.pixels;
    for (int y = row; y < row + 3 && y < painted.height; ++y)
        for (int x = 0; x < painted.width; ++x)
            painted.pixels[size_t(y) * size_t(painted.width) + size_t(x)] = index;
    return painted;
}

class ExternalLinkTest : public EditorFixture {
protected:
    void SetUp() override
    {
        editor->setLinkServices({watcher, launcher, dir.file("cache"), [] { return std::string(clockTime); }});
        romPath = openSample();
    }
    // The editor's link uses the fakes until it goes: it goes first.
    ~ExternalLinkTest() override { editor.reset(); }

    void link(PictureKind tab = PictureKind::Portrait)
    {
        editor->switchPage(tab);
        editor->editInExternalProgram();
        ASSERT_TRUE(editor->linkActive()) << testing::PrintToString(ui.log);
        file = watcher.watched;
    }
    // The external program saves the picture in place, and the save completes.
    void saveInPlace(const IndexedImage& picture)
    {
        ASSERT_TRUE(WritePng(picture, file, picture.width, picture.height));
        watcher.reportChange();
        watcher.settle();
    }
    // The program writes a new file and renames it over the linked one.
    void saveByRename(const IndexedImage& picture)
    {
        const std::string written = file + ".new";
        ASSERT_TRUE(WritePng(picture, written, picture.width, picture.height));
        std::filesystem::rename(written, file);
        watcher.reportChange(true);
        watcher.settle();
    }
    EditorPage& shownPage() { return *editor->currentPage(); }
    size_t steps() { return shownPage().history()->stepCount(); }
    std::string linkedStatus() { return "Linked to " + std::filesystem::path(file).filename().string(); }

    FakeFileWatcher watcher;
    FakeProgramLauncher launcher;
    std::string romPath;
    std::string file;
};

struct LinkedKind {
    const char* name;
    PictureKind tab;
    const char* fileName;
    uint8_t bandColour;
};

class LinkOnEveryPage : public ExternalLinkTest, public testing::WithParamInterface<LinkedKind> {};

// The program is started on the picture exactly as Export writes it; a save comes back
// into the same entry as one step, and nothing is written into the ROM file.
TEST_P(LinkOnEveryPage, StartsTheProgramOnTheExportedPictureAndImportsItsSave)
{
    editor->settings().externalEditor = "\"/opt/Pixel Editor/bin/editor\" --new %f";
    const std::vector<uint8_t> romBefore = readFileBytes(romPath);
    link(GetParam().tab);

    EXPECT_EQ(file, (std::filesystem::path(dir.file("cache")) / "links" / GetParam().fileName).string());
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0], (std::vector<std::string>{"/opt/Pixel Editor/bin/editor", "--new", file}));
    const IndexedImage exported = editor->copyPicture();
    expectSamePicture(readPicture(file), exported);
    EXPECT_EQ(editor->linkStatus(), linkedStatus());
    EXPECT_FALSE(shownPage().canUndo());
    EXPECT_FALSE(shownPage().isDirty());

    const IndexedImage painted = withBand(exported, 2, GetParam().bandColour);
    saveInPlace(painted);
    const IndexedImage linked = editor->copyPicture();
    EXPECT_NE(linked.pixels, exported.pixels);
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(editor->undoLabel(), "Undo External Edit");
    EXPECT_TRUE(shownPage().isDirty());
    EXPECT_EQ(editor->linkStatus(), linkedStatus() + ", last imported at " + clockTime + asInTheFile);
    EXPECT_TRUE(ui.told().empty()) << testing::PrintToString(ui.log);
    EXPECT_EQ(readFileBytes(romPath), romBefore);

    // The same file through Import gives the same entry (a character's sprites share
    // tiles, so the sheet shown is not always the sheet saved).
    editor->undo();
    ASSERT_TRUE(shownPage().importHandler()->accept(file));
    expectSamePicture(editor->copyPicture(), linked);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LinkOnEveryPage,
                         testing::Values(LinkedKind{"Monster", PictureKind::Monster, "game-monster-000.png", 1},
                                         LinkedKind{"Esper", PictureKind::Esper, "game-esper-000.png", 1},
                                         LinkedKind{"Portrait", PictureKind::Portrait, "game-portrait-00.png", 3},
                                         LinkedKind{"Character", PictureKind::Character, "game-character-00.png", 2}),
                         [](const testing::TestParamInfo<LinkedKind>& info) { return std::string(info.param.name); });

TEST_F(ExternalLinkTest, WithoutAProgramSetTheDesktopsProgramOpensTheFile)
{
    link();
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_EQ(launcher.openedWithDefault, std::vector<std::string>{file});
}

TEST_F(ExternalLinkTest, AProgramThatCannotStartIsToldWithTheReasonAndNothingIsLinked)
{
    editor->settings().externalEditor = "no-such-editor %f";
    launcher.failure = "No such file or directory";
    editor->switchPage(PictureKind::Portrait);
    editor->editInExternalProgram();
    EXPECT_FALSE(editor->linkActive());
    EXPECT_TRUE(watcher.watched.empty());
    ASSERT_EQ(ui.told().size(), 1u);
    EXPECT_NE(ui.told()[0].find("(no-such-editor %f) could not be started: No such file or directory"),
              std::string::npos)
        << ui.told()[0];
}

TEST_F(ExternalLinkTest, ACommandLineWithAnOpenQuoteIsToldAndStartsNothing)
{
    editor->settings().externalEditor = "\"/opt/Pixel Editor/editor %f";
    editor->switchPage(PictureKind::Portrait);
    editor->editInExternalProgram();
    EXPECT_FALSE(editor->linkActive());
    EXPECT_TRUE(launcher.started.empty());
    ASSERT_EQ(ui.told().size(), 1u);
    EXPECT_NE(ui.told()[0].find("quote that is not closed"), std::string::npos) << ui.told()[0];
}

// Many editors write a new file and rename it over the old one; the watcher then no
// longer watches the path, so the link must watch it again to see the next save.
TEST_F(ExternalLinkTest, EachSaveByRenameIsOneStepAndTheFileIsWatchedAgain)
{
    link();
    const IndexedImage original = editor->copyPicture();
    const IndexedImage first = withBand(original, 4, 3);
    const IndexedImage second = withBand(first, 20, 5);

    saveByRename(first);
    EXPECT_EQ(watcher.watched, file);
    saveByRename(second);
    EXPECT_EQ(watcher.watched, file);
    expectSamePicture(editor->copyPicture(), second);
    EXPECT_EQ(steps(), 2u);

    editor->undo(); // the same entry is shown: the link stays
    expectSamePicture(editor->copyPicture(), first);
    EXPECT_TRUE(editor->linkActive());
}

// A save written in bursts is taken only once the file stays the same for a pause: a
// half-written PNG is never imported (it would be refused).
TEST_F(ExternalLinkTest, ABurstOfWritesIsImportedOnceTheFileStaysTheSame)
{
    link();
    const IndexedImage painted = withBand(editor->copyPicture(), 10, 4);
    const std::string whole = dir.file("whole.png");
    ASSERT_TRUE(WritePng(painted, whole, painted.width, painted.height));
    const std::vector<uint8_t> bytes = readFileBytes(whole);

    ASSERT_TRUE(writeFileBytes(file, std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)));
    watcher.reportChange();
    ASSERT_TRUE(writeFileBytes(file, bytes)); // the rest arrives before the pause ends
    EXPECT_TRUE(watcher.endPause());
    EXPECT_TRUE(watcher.wakePending()) << "the file changed during the pause: wait again";
    watcher.settle();

    expectSamePicture(editor->copyPicture(), painted);
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(editor->linkStatus(), linkedStatus() + ", last imported at " + clockTime + asInTheFile);
}

TEST_F(ExternalLinkTest, AChangeReportWithoutANewSaveImportsNothing)
{
    link();
    watcher.reportChange(); // the program opened the file, or its folder changed
    watcher.settle();
    EXPECT_FALSE(shownPage().canUndo());
    EXPECT_FALSE(shownPage().isDirty());
    EXPECT_EQ(editor->linkStatus(), linkedStatus());
}

// A save Import would refuse leaves the entry as it was and says why on the status
// line, without a message box; the link stays for the next save.
TEST_F(ExternalLinkTest, ARefusedSaveSaysWhyOnTheStatusLineAndTheNextSaveIsTaken)
{
    link();
    const IndexedImage original = editor->copyPicture();
    IndexedImage tooWide;
    tooWide.Create(41, 40);
    tooWide.SetPixelColor(1, 1, RgbColor(200, 0, 0));

    saveInPlace(tooWide);
    EXPECT_EQ(editor->linkStatus(),
              linkedStatus() + "; the save at " + clockTime + asInTheFile + " was refused: Image is larger than 40x40");
    EXPECT_TRUE(ui.log.empty()) << testing::PrintToString(ui.log);
    expectSamePicture(editor->copyPicture(), original);
    EXPECT_FALSE(shownPage().canUndo());
    EXPECT_TRUE(editor->linkActive());

    const IndexedImage painted = withBand(original, 30, 6);
    saveInPlace(painted);
    expectSamePicture(editor->copyPicture(), painted);
    EXPECT_EQ(editor->linkStatus(), linkedStatus() + ", last imported at " + clockTime + asInTheFile);
}

// The link takes a save in the Import dialog's last colour mode and says which; a save
// of the entry's own colours in another order keeps its numbers, so the entry sharing
// its stored picture and every palette stay as they were.
TEST_F(ExternalLinkTest, TheStatusLineSaysTheColourModeAndTheEntrysOwnColoursKeepTheirNumbers)
{
    editor->settings().importColours = ColourMode::Reduce;
    editor->settings().importDither = true;
    link(PictureKind::Monster);
    MonsterSet& monsters = editor->data().monsters();
    ASSERT_EQ(monsters.graphic(0).slotIndex, monsters.graphic(1).slotIndex);
    const auto palettes = monsters.paletteTable;
    const std::vector<uint8_t> pixels = monsters.graphic(0).picture().pixels;

    saveInPlace(coloursReversed(editor->copyPicture()));

    EXPECT_EQ(editor->linkStatus(), linkedStatus() + ", last imported at " + clockTime +
                                        " (colours: Reduce to the entry's colours, dithered)");
    EXPECT_EQ(monsters.graphic(0).picture().pixels, pixels);
    EXPECT_TRUE(monsters.paletteTable == palettes);
    EXPECT_EQ(monsters.graphic(1).picture().pixels, pixels) << "the entry sharing the stored picture";
}

struct LinkEnding {
    const char* name;
    std::function<void(ExternalLinkTest&, Editor&)> action;
    const char* why;
};

class LinkEnds : public ExternalLinkTest, public testing::WithParamInterface<LinkEnding> {
public:
    std::string otherRom() { return writeSampleRom("other.smc"); }
};

// Once the linked entry is no longer shown, a save changes nothing: not the entry
// shown now, not the one linked.
TEST_P(LinkEnds, WhenTheEntryIsNoLongerShownAndASaveChangesNothing)
{
    link();
    const IndexedImage painted = withBand(editor->copyPicture(), 8, 3);
    GetParam().action(*this, *editor);
    const IndexedImage shownBefore = editor->copyPicture();
    const IndexedImage linkedBefore = editor->portraitPage().exportedPicture();

    saveInPlace(painted);
    EXPECT_FALSE(editor->linkActive());
    EXPECT_EQ(editor->linkStatus(), "Link to game-portrait-00.png ended: " + std::string(GetParam().why) + ".");
    EXPECT_TRUE(watcher.watched.empty());
    expectSamePicture(editor->copyPicture(), shownBefore);
    expectSamePicture(editor->portraitPage().exportedPicture(), linkedBefore);
    EXPECT_FALSE(editor->portraitPage().canUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LinkEnds,
    testing::Values(
        // The widget selects the entry on the page itself: the link sees it at the save.
        LinkEnding{"AnotherEntry", [](ExternalLinkTest&, Editor& e) { e.portraitPage().selectPortrait(1); },
                   "the page shows another entry"},
        LinkEnding{"AnotherPage", [](ExternalLinkTest&, Editor& e) { e.switchPage(PictureKind::Character); },
                   "another page is shown"},
        LinkEnding{"AnotherRom",
                   [](ExternalLinkTest& test, Editor& e) { e.openRomPath(static_cast<LinkEnds&>(test).otherRom()); },
                   "another ROM was opened"},
        LinkEnding{"TheSameRomReadAgain", [](ExternalLinkTest&, Editor& e) { e.openRecent(0); },
                   "another ROM was opened"},
        LinkEnding{"Stop", [](ExternalLinkTest&, Editor& e) { e.stopExternalEditing(); },
                   "external editing stopped"}),
    [](const testing::TestParamInfo<LinkEnding>& info) { return std::string(info.param.name); });

#ifndef _WIN32 // no pipes in the file system
// The status line is a label: a picture of too many colours is refused in the words
// of the import preview. A pipe put where the work file was is never waited for.
TEST_F(ExternalLinkTest, TheStatusLineUsesThePreviewsWordsAndAPipeIsNeverWaitedFor)
{
    link();
    const IndexedImage original = editor->copyPicture();
    ASSERT_TRUE(writeTrueColourPng(file, shadedSprite(40, false), false));
    watcher.reportChange();
    watcher.settle();
    EXPECT_EQ(editor->linkStatus(),
              linkedStatus() + "; the save at " + clockTime + asInTheFile + " was refused: Image has over 16 colors");
    const std::string refused = editor->linkStatus();

    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    watcher.reportChange();
    watcher.settle();
    EXPECT_EQ(editor->linkStatus(), refused);
    expectSamePicture(editor->copyPicture(), original);
    EXPECT_FALSE(shownPage().canUndo());
    EXPECT_TRUE(editor->linkActive());
}
#endif

TEST_F(ExternalLinkTest, LinkingAnotherEntryEndsTheFirstLink)
{
    link();
    const std::string first = file;
    editor->portraitPage().selectPortrait(2);
    editor->followLink(); // as the window does after every action
    EXPECT_EQ(editor->linkStatus(), "Link to game-portrait-00.png ended: the page shows another entry.");
    link();
    EXPECT_NE(file, first);
    EXPECT_EQ(editor->linkStatus(), "Linked to game-portrait-02.png");
}

} // namespace
