/*
 * Opens and saves the ROM for all pages. load checks the file and its copier header, reads all
 * game data into a fresh GameData, and swaps it in only on success. It then tells each page that a
 * ROM was opened and, on the first load, sets up backdrops and pages. saveRom writes only the
 * dirty pages, all into one atomic save, and marks them saved only when every page succeeded.
 */
#include "pages/rom_document.h"

#include <vector>

#include "pages/game_data.h"
#include "pages/settings.h"
#include "pages/tab.h"
#include "pages/user_interface.h"
#include "rom/backdrops.h"
#include "rom/rom_file.h"
#include "rom/rom_state.h"
#include "rom/save_rom_atomically.h"

namespace {

constexpr int progressBelowTop = 100;
constexpr int saveProgressBelowTop = 130;

} // namespace

bool RomDocument::romLoaded() const
{
    // A ROM counts as loaded exactly when a path has been stored.
    return !romState.romPath.empty();
}

const std::string& RomDocument::romPath() const
{
    return romState.romPath;
}

bool RomDocument::hasChanges() const
{
    for (const Tab* page : allPages()) {
        if (page->isDirty())
            return true;
    }
    return false;
}

bool RomDocument::askSaveChanges()
{
    // True tells the caller to stop: the user cancelled, or chose Yes and the save failed.
    if (!hasChanges())
        return false;
    switch (ui_.askYesNoCancel(saveChangesQuestion)) {
    case Answer::Yes: return !saveRom();
    case Answer::No: return false;
    case Answer::Cancel: return true;
    }
    return true;
}

void RomDocument::openRom(int recentIndex)
{
    if (askSaveChanges())
        return;
    std::string path;
    // An index inside the recent list opens that file. An index past the list but below
    // maxRecentFiles does nothing. A negative or larger index asks for a file, so with three
    // recent files an index of 5 below the maximum returns at once.
    if (recentIndex >= 0 && recentIndex < int(settings_.recentFiles.size())) {
        path = settings_.recentFiles[size_t(recentIndex)];
    } else if (recentIndex >= 0 && recentIndex < Settings::maxRecentFiles) {
        return; // an entry that no longer exists
    } else {
        const auto chosen = ui_.chooseRomFile();
        if (!chosen)
            return;
        path = *chosen;
    }
    load(path);
}

void RomDocument::openRomPath(const std::string& path)
{
    if (askSaveChanges())
        return;
    load(path);
}

void RomDocument::load(const std::string& path)
{
    ui_.showProgress(loadingRomText, progressBelowTop);
    // Detection below overwrites the flag before the data load can still fail, so the old value is
    // kept to put back.
    const bool previousHeaderFlag = romState.hasCopierHeader;
    RomFile file;
    if (!file.open(path, true)) {
        ui_.closeProgress();
        ui_.tell(loadErrorText, MessageIcon::Error);
        return;
    }
    switch (detectCopierHeader(file)) {
    case CopierHeader::Headered: romState.hasCopierHeader = true; break;
    case CopierHeader::Unheadered: romState.hasCopierHeader = false; break;
    // If the user goes on anyway, the previous header flag stays as it was.
    case CopierHeader::Unrecognised:
        if (!ui_.askYesNo(notAGameRomQuestion, MessageIcon::Warning)) {
            ui_.closeProgress();
            return;
        }
        break;
    }
    file.close();

    // The sets are read into fresh objects and replace the open ones only when all
    // three loaded: a failed open keeps the open ROM's data, path and header flag,
    // so the next save cannot write one ROM's data into another.
    GameData loaded;
    if (!loaded.load(path)) {
        romState.hasCopierHeader = previousHeaderFlag;
        ui_.closeProgress();
        ui_.tell(loadErrorText, MessageIcon::Error);
        return;
    }
    data_.swap(loaded);
    ui_.closeProgress();

    // Must be read before the path is stored, since romLoaded checks the path.
    const bool firstLoad = !romLoaded();
    romState.romPath = path;
    // The pages now show the file's own state: nothing is unsaved or undoable.
    for (Tab* page : allPages())
        page->romOpened();
    if (firstLoad)
        firstLoadSetUp();
    if (Tab* page = shell_.currentPage())
        page->Refresh();
    settings_.addRecentFile(path);
}

void RomDocument::firstLoadSetUp()
{
    // The progress window appears only when backdrops still need loading. Both branches apply the
    // chosen background.
    if (backdrops_.needsLoading()) {
        ui_.showProgress(loadingBackgroundsText, progressBelowTop);
        backdrops_.ApplyBackdrop(settings_.background, romState.romPath, romState.hasCopierHeader);
        ui_.closeProgress();
    } else {
        backdrops_.ApplyBackdrop(settings_.background, romState.romPath, romState.hasCopierHeader);
    }
    for (Tab* page : allPages())
        page->Initialize();
    int tab = shell_.currentTab();
    // A tab outside 0 to 3 falls back to the first.
    if (tab < 0 || tab > 3)
        tab = 0;
    shell_.switchPage(tab);
}

bool RomDocument::saveRom()
{
    ui_.showProgress(savingRomText, saveProgressBelowTop);
    // Collected first, so only these pages write and only these are marked saved afterwards.
    std::vector<Tab*> changed;
    for (Tab* page : allPages()) {
        if (page->isDirty())
            changed.push_back(page);
    }
    if (!changed.empty()) {
        // All or nothing: every changed page writes into a copy of the ROM, which
        // replaces the ROM only when all of them succeeded.
        const OperationResult result = saveRomAtomically(
            romState.romPath,
            [&](const std::string& workPath) {
                for (Tab* page : changed) {
                    const OperationResult saved = page->Save(workPath);
                    // Stops at the first failing page and returns its result, which fails the
                    // whole save.
                    if (!saved.ok)
                        return saved;
                }
                return OperationResult::success();
            },
            changed.front()->saveErrorMessage(), files_ ? *files_ : realSaveFileSystem());
        if (!result.ok) {
            ui_.closeProgress();
            ui_.tell(result.message, MessageIcon::Warning);
            return false;
        }
        // Marked saved only after the whole write succeeded.
        for (Tab* page : changed)
            page->markSaved();
    }
    // With no changed pages nothing is written, yet the saved message is still shown.
    ui_.closeProgress();
    ui_.tell(savedText, MessageIcon::None);
    return true;
}
