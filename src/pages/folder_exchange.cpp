/*
 * Carries out Export All and Import All for the open ROM. Export asks for a folder, remembers it,
 * and writes every picture of the document's current sets as PNG under a progress bar, then warns
 * about older pictures left beside them. Import scans the chosen folder and runs the import
 * against copies: sets rebuilt from the ROM plus the pages' unsaved state, and a scratch copy of
 * the ROM image. The document is untouched until the user accepts the report; only then does
 * applyImport restore the changed sets into it as one edit step and show each changed page.
 */
#include "pages/folder_exchange.h"

#include "file/utf8_path.h"
#include "pages/framework/editor_page.h"
#include "rom/document/game_document.h"
#include "pages/document/rom_document.h"
#include "pages/document/settings.h"
#include "pages/user_interface.h"
#include "rom/characters/character_snapshot.h"
#include "rom/exchange/folder_export.h"
#include "rom/exchange/folder_import.h"
#include "rom/monsters/monster_snapshot.h"
#include "rom/portraits/portrait_snapshot.h"

namespace {

// The sets as the pages hold them now, in sets of their own that an import may
// change freely: read from the open ROM, then given the pages' state.
void copyPagesState(const GameData& pages, const RomImage& rom, GameData& copy)
{
    // Loading first gives every part of the copy a base from the ROM; the restores then overwrite
    // the three picture sets with the pages' state, so the import compares against unsaved edits
    // rather than the file.
    copy.load(rom);
    copy.monsters().restore(pages.monsters().snapshot(nullptr));
    copy.portraits().restore(pages.portraits().snapshot(nullptr));
    copy.characters().restore(pages.characters().snapshot(nullptr));
}

std::string reportDetails(const FolderImportReport& report,
                          FolderImportReport::Tense tense = FolderImportReport::Tense::Pending)
{
    std::string details;
    // Joins lines with a newline, with none before the first line.
    const auto line = [&details](const std::string& text) { details += (details.empty() ? "" : "\n") + text; };
    for (const FolderImportRefusal& refused : report.refused)
        line(refused.file + ": " + refused.reason);
    // Imported files are listed only when nothing was refused, since a single refusal means
    // nothing is applied.
    if (report.ok())
        for (const std::string& imported : report.imported)
            line(std::string(FolderImportReport::importedWord(tense)) + " " + imported);
    for (const std::string& ignored : report.ignored)
        line("ignored " + ignored);
    return details;
}

// One refusal reads "1 file was refused."; three read "3 files were refused."
std::string refusalSummary(const FolderImportReport& report)
{
    const size_t count = report.refused.size();
    return "Nothing was imported: " + std::to_string(count) + (count == 1 ? " file was" : " files were") +
           " refused.";
}

std::string leftOverWarning(const std::string& folder, const std::vector<std::string>& leftOver)
{
    const size_t count = leftOver.size();
    std::string text = folder + " also holds " + std::to_string(count) +
                       (count == 1 ? " older picture" : " older pictures") +
                       " that Import All would read beside the new ones; remove " + (count == 1 ? "it" : "them") +
                       " or export into an empty folder:";
    for (const std::string& file : leftOver)
        text += "\n" + file;
    return text;
}

} // namespace

std::string FolderExchange::startFolder() const
{
    return settings_.dialogFolder(FileDialogKind::ExportPicture, document_.romPath());
}

std::string FolderExchange::exportAll()
{
    if (!document_.romLoaded())
        return {};
    const std::optional<std::string> folder = ui_.chooseFolder(exportAllTitle, startFolder(), true);
    if (!folder)
        return {};
    // Import All remembers the folder under the same kind as Export All, and startFolder reads
    // that kind, so both commands open where either last went.
    settings_.rememberDialogFolder(FileDialogKind::ExportPicture, *folder);
    ui_.showProgressBar("Exporting every picture to " + *folder, pictureFolderSize());
    bool cancelled = false;
    // The callback stores the user's stop in `cancelled` and returns false, which ends the export
    // early; a completed run leaves `cancelled` false.
    const FolderExportResult written =
        exportPictureFolder(game_.sets().monsters(), game_.sets().portraits(), game_.sets().characters(), pathFromUtf8(*folder), ".png",
                            document_.romPath(), [&](int done) { return !(cancelled = !ui_.advanceProgressBar(done)); });
    ui_.closeProgressBar();
    // A write failure is reported before a stop, and neither returns status words.
    if (!written.ok) {
        ui_.tell(written.message, MessageIcon::Error);
        return {};
    }
    if (cancelled) {
        ui_.tell("Export All was stopped; the pictures written so far stay in " + *folder + ".",
                 MessageIcon::Information);
        return {};
    }
    if (!written.leftOver.empty())
        ui_.tell(leftOverWarning(*folder, written.leftOver), MessageIcon::Warning);
    // The count is the folder's full size; this line is reached only when nothing failed and the
    // user did not stop.
    return "Exported " + std::to_string(pictureFolderSize()) + " pictures to " + *folder + ".";
}

void FolderExchange::importAll()
{
    if (!document_.romLoaded())
        return;
    const std::optional<std::string> folder = ui_.chooseFolder(importAllTitle, startFolder(), false);
    if (!folder)
        return;
    settings_.rememberDialogFolder(FileDialogKind::ExportPicture, *folder);
    const PictureFolderScan scan = scanPictureFolder(pathFromUtf8(*folder));
    if (!scan.ok()) {
        ui_.tell(scan.error, MessageIcon::Error);
        return;
    }
    GameData imported;
    copyPagesState(game_.sets(), game_.image(), imported);
    // The import writes into `imported` and `scratch` only; the document's own sets and image stay
    // as they are until Apply.
    RomImage scratch = game_.image();
    const FolderImportReport report = importPictureFolder(
        scan, {imported.monsters(), imported.portraits(), imported.characters()}, scratch, ColourChoice{});
    // Any refused file stops the whole import; the report is shown without an Apply choice.
    if (!report.ok()) {
        ui_.showReport(refusalSummary(report), reportDetails(report), false);
        return;
    }
    // Nothing imported and nothing refused: every picture matched its entry.
    if (report.imported.empty()) {
        ui_.showReport("Nothing to import: every picture already shows what its entry shows (" +
                           std::to_string(report.unchanged) + " unchanged).",
                       reportDetails(report), false);
        return;
    }
    // With its last argument true the report offers Apply; a false return means the user declined,
    // and nothing changes.
    if (!ui_.showReport(report.summary(FolderImportReport::Tense::Pending) + ". Apply them to the open pages?",
                        reportDetails(report), true))
        return;
    applyImport(report, imported);
}

void FolderExchange::applyImport(const FolderImportReport& report, const GameData& imported)
{
    // One step for the whole folder, whichever sets it changed; an undo shows each
    // changed page again where it is.
    std::vector<EditorPage*> changedPages;
    // Only pages whose set the report marks changed are shown again after undo or redo.
    if (report.monstersChanged)
        changedPages.push_back(&pages_.monsters);
    if (report.portraitsChanged)
        changedPages.push_back(&pages_.portraits);
    if (report.charactersChanged)
        changedPages.push_back(&pages_.characters);
    // The list is captured by value because the callback is kept with the history step and runs
    // after this method has returned.
    const auto showChanged = [changedPages] {
        for (EditorPage* page : changedPages)
            page->showRestoredData();
    };
    GameData& sets = game_.sets();
    // Each changed set is restored from its imported copy inside a single edit, so one undo takes
    // back the whole folder.
    game_.edit(
        EditorPage::importAllLabel,
        [&] {
            if (report.monstersChanged)
                sets.monsters().restore(imported.monsters().snapshot(nullptr));
            if (report.portraitsChanged)
                sets.portraits().restore(imported.portraits().snapshot(nullptr));
            if (report.charactersChanged)
                sets.characters().restore(imported.characters().snapshot(nullptr));
        },
        showChanged);
    // The callback given to edit serves later undo and redo; the changed pages are shown here for
    // the import itself.
    showChanged();
}
