/*
 * Runs each picture tab's import, export, clear and copy verbs against a scripted interface that
 * logs every dialog it opens. It then checks the logged captions, the import filter list, whether
 * raw export is offered and the save error text against one table row per tab. The script supplies
 * no file or copy source, so the import, export and copy dialogs come back cancelled. Only the
 * words are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"

// The words each tab's verbs show, from its texts and from the hooks that name the
// shown entry: every dialog and question, in the order the verbs open them.
namespace {

// One row of the table. name becomes the test's suffix, and dialogs lists the log lines in the
// order the four verbs open them. ownImportTypes are the filters that sit between the shared image
// filter and the catch-all.
struct ShownWords {
    const char* name;
    PictureKind tab;
    std::vector<std::string> dialogs; // Import, Export, Clear, Copy
    std::vector<std::string> ownImportTypes;
    bool offersRawExport;
    const char* saveError;
};

class PageWords : public EditorFixture, public testing::WithParamInterface<ShownWords> {};

TEST_P(PageWords, EachVerbShowsThePagesOwnWords)
{
    openSample();
    editor->switchPage(GetParam().tab);
    ui.log.clear();
    ui.optionChoices.push_back(0); // the character page asks how much to copy first

    editor->importPicture(); // each dialog is cancelled
    editor->exportPicture();
    editor->clearPicture();
    editor->currentPage()->copy();

    // The Esper row expects the monster wording for export, clear and copy; only its import
    // caption differs from the Monsters row.
    EXPECT_EQ(ui.log, GetParam().dialogs);
    std::vector<std::string> types;
    for (const ImportRequest::Filter& filter : ui.lastImportRequest.filters)
        types.push_back(filter.name);
    std::vector<std::string> expectedTypes{"Supported images formats (*.png, *.bmp, *.pcx, *.gif)"};
    expectedTypes.insert(expectedTypes.end(), GetParam().ownImportTypes.begin(), GetParam().ownImportTypes.end());
    expectedTypes.push_back("All files (*.*)");
    EXPECT_EQ(types, expectedTypes);
    EXPECT_EQ(ui.lastExportAllowRaw, GetParam().offersRawExport);
    // saveError is given only this tab's set, so the expected text names a single kind of data.
    EXPECT_STREQ(GameDocument::saveError({kindInfo(GetParam().tab).set}), GetParam().saveError);
}

INSTANTIATE_TEST_SUITE_P(
    EachTab, PageWords,
    testing::Values(
        ShownWords{"Monsters",
                   PictureKind::Monster,
                   {"import dialog: Import Monster", "export dialog: Export monster",
                    "ask: This will erase the current monster's picture", "copy dialog: Copy monster image"},
                   {},
                   false,
                   "Error saving monster data"},
        ShownWords{"Espers",
                   PictureKind::Esper,
                   {"import dialog: Import Esper", "export dialog: Export monster",
                    "ask: This will erase the current monster's picture", "copy dialog: Copy monster image"},
                   {},
                   false,
                   "Error saving monster data"},
        ShownWords{"Portraits",
                   PictureKind::Portrait,
                   {"import dialog: Import Portrait", "export dialog: Export portrait",
                    "ask: This will erase the current portrait", "copy dialog: Copy portrait image"},
                   {"*.bin+*.pal"},
                   true,
                   "Error saving portrait data"},
        ShownWords{"Characters",
                   PictureKind::Character,
                   {"import dialog: Import Character sprites", "export dialog: Export character sprites",
                    "ask: This will erase all sprites for Terra", "option dialog: Copy character sprite",
                    "copy dialog: Copy character sprite"},
                   {"*.bin+*.pal"},
                   true,
                   "Error saving character sprites data"}),
    [](const testing::TestParamInfo<ShownWords>& info) { return std::string(info.param.name); });

} // namespace
