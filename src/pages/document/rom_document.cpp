#include "pages/document/rom_document.h"
#include "file/utf8_path.h"

#include <filesystem>
#include <vector>

#include "file/same_file.h"
#include "rom/document/game_document.h"
#include "pages/document/rom_information.h"
#include "pages/document/settings.h"
#include "pages/document/tab.h"
#include "pages/user_interface.h"
#include "patch/patch_files.h"
#include "rom/backgrounds/backdrops.h"
#include "rom/rom_expansion.h"
#include "rom/rom_opening.h"
#include "rom/save_rom_atomically.h"
#include "rom/snes_checksum.h"

namespace {

constexpr int progressBelowTop = 100;
constexpr int saveProgressBelowTop = 130;

} // namespace

SaveFileSystem& RomDocument::files() const
{
    return files_ ? *files_ : realSaveFileSystem();
}

const RomImage& RomDocument::image() const
{
    return game_.image();
}

bool RomDocument::hasChanges() const
{
    return game_.changed();
}

bool RomDocument::askSaveChanges()
{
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
    if (recentIndex >= 0 && recentIndex < int(settings_.recentFiles.size())) {
        path = settings_.recentFiles[size_t(recentIndex)];
    } else if (recentIndex >= 0 && recentIndex < Settings::maxRecentFiles) {
        return; // an entry that no longer exists
    } else {
        const auto chosen = ui_.chooseRomFile(settings_.dialogFolder(FileDialogKind::Rom, path_));
        if (!chosen)
            return;
        settings_.rememberDialogFolder(FileDialogKind::Rom, *chosen);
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
    RomOpening opening = openRomImage(path, HeaderChoice::Auto, [&] {
        return ui_.askYesNo(notAGameRomQuestion, MessageIcon::Warning, Answer::No);
    });
    if (!opening.image) {
        ui_.closeProgress();
        // No reason: the user chose not to load a file the header test did not know.
        if (!opening.reason.empty())
            ui_.tell(std::string(loadErrorText) + "\n\n" + opening.reason, MessageIcon::Error);
        return;
    }

    if (!loadSets(*opening.image)) {
        ui_.closeProgress();
        ui_.tell(loadErrorText, MessageIcon::Error);
        return;
    }
    ui_.closeProgress();

    const bool firstLoad = !romLoaded();
    path_ = path;
    game_.image() = std::move(*opening.image);
    layoutNote_ = layoutStatusNote(game_.image());
    readOnly_ = !files().writeProblem(path).empty();
    // The pages now show the file's own state: nothing is unsaved or undoable.
    for (Tab* page : allPages())
        page->romOpened();
    if (firstLoad)
        firstLoadSetUp();
    if (Tab* page = shell_.currentPage())
        page->refresh();
    settings_.addRecentFile(path);
}

bool RomDocument::loadSets(const RomImage& image)
{
    // With no ROM open the sets hold nothing to keep: they are read in place, and a
    // failure leaves fresh empty ones.
    if (!romLoaded()) {
        if (game_.sets().load(image))
            return true;
        GameData empty;
        game_.sets().swap(empty);
        return false;
    }
    // The sets are read into fresh objects and replace the open ones only when all
    // three loaded: a failed open keeps the open ROM's data, path and image, so the
    // next save cannot write one ROM's data into another.
    GameData loaded;
    if (!loaded.load(image))
        return false;
    game_.sets().swap(loaded);
    return true;
}

void RomDocument::firstLoadSetUp()
{
    if (backdrops_.needsLoading()) {
        ui_.showProgress(loadingBackgroundsText, progressBelowTop);
        backdrops_.ApplyBackdrop(settings_.background, game_.image());
        ui_.closeProgress();
    } else {
        backdrops_.ApplyBackdrop(settings_.background, game_.image());
    }
    for (Tab* page : allPages())
        page->initialize();
    // Shown again now that the pages hold the ROM (the monster tabs fill their list).
    shell_.switchPage(shell_.currentTab());
}

void RomDocument::showSaved()
{
    for (Tab* page : allPages())
        page->showSaved();
}

std::string RomDocument::cutFileReason(int64_t sizeNow) const
{
    if (sizeNow >= game_.image().size())
        return "";
    return "\n\nThe ROM file is now " + std::to_string(sizeNow) + " bytes; it was " + std::to_string(game_.image().size()) +
           " bytes when it was opened or last saved. Another program cut it, so the data no longer fits. "
           "Nothing was saved.";
}

std::optional<RomImage> RomDocument::currentFileForSave(const std::string& failureMessage)
{
    FileBytes now = readWholeRomFile(path_);
    if (!now.ok) {
        ui_.tell(failureMessage + "\n\n" + now.reason, MessageIcon::Warning);
        return std::nullopt;
    }
    if (now.bytes != game_.image().fileBytes() && !ui_.askYesNo(changedOnDiskQuestion, MessageIcon::Warning, Answer::No))
        return std::nullopt;
    return RomImage(std::move(now.bytes), game_.image().copierHeader());
}

bool RomDocument::saveRom()
{
    const std::vector<DataSet> changed = game_.changedSets();
    if (changed.empty()) {
        ui_.tell(savedText, MessageIcon::None);
        return true;
    }
    const std::string failureMessage = GameDocument::saveError(changed);
    std::optional<RomImage> target = currentFileForSave(failureMessage);
    if (!target)
        return false;

    ui_.showProgress(savingRomText, saveProgressBelowTop);
    // A right checksum pair stays right; one that was wrong is left as found.
    const bool checksumWasRight = checksumAgrees(*target);
    // All or nothing: every changed set saves into the image, which replaces the
    // file only when all of them succeeded.
    OperationResult result = game_.writeSets(*target, changed);
    if (result.ok) {
        if (checksumWasRight)
            writeChecksum(*target);
        result = saveRomAtomically(path_, target->fileBytes(), failureMessage, files());
    }
    ui_.closeProgress();
    if (!result.ok) {
        ui_.tell(result.message + cutFileReason(target->size()), MessageIcon::Warning);
        return false;
    }
    game_.tookSave(std::move(*target), changed);
    showSaved();
    ui_.tell(savedText, MessageIcon::None);
    return true;
}

namespace {

std::string fileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of(folderSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The ROM's path with its extension (after the last folder separator) replaced.
std::string withExtension(const std::string& path, const std::string& extension)
{
    const size_t slash = path.find_last_of(folderSeparators);
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + extension;
    return path.substr(0, dot) + extension;
}

} // namespace

bool RomDocument::saveRomAs()
{
    if (!romLoaded())
        return false;
    const std::string proposal = fileInFolder(settings_.dialogFolder(FileDialogKind::Rom, path_), fileNameOf(path_));
    std::optional<std::string> chosen = ui_.chooseSaveRomFile(proposal);
    if (!chosen)
        return false;
    // A name typed without an extension gets the ROM's, so that File > Open, which
    // lists .smc and .sfc files, shows it.
    if (std::filesystem::path(*chosen).extension().empty())
        *chosen += ".smc";
    settings_.rememberDialogFolder(FileDialogKind::Rom, *chosen);
    if (namesSameFile(*chosen, path_))
        return saveRom();

    // The ROM as read or last saved, with every changed set saved into it, goes to
    // the new file; the open file is not touched.
    const std::vector<DataSet> changed = game_.changedSets();
    const std::string failureMessage = changed.empty() ? savedAsErrorText : GameDocument::saveError(changed);
    RomImage target(game_.image().fileBytes(), game_.image().copierHeader());
    ui_.showProgress(savingRomText, saveProgressBelowTop);
    OperationResult result = game_.writeSets(target, changed);
    if (result.ok) {
        keepChecksumRight(game_.image(), target);
        result = saveRomToFile(*chosen, target.fileBytes(), failureMessage, files());
    }
    ui_.closeProgress();
    if (!result.ok) {
        ui_.tell(result.message, MessageIcon::Warning);
        return false;
    }
    path_ = *chosen;
    game_.tookSave(std::move(target), changed);
    readOnly_ = !files().writeProblem(path_).empty();
    showSaved();
    settings_.addRecentFile(path_);
    ui_.tell(savedText, MessageIcon::None);
    return true;
}

void RomDocument::expandRom()
{
    if (!romLoaded())
        return;
    if (const RomExpansion trial = ::expandRom(game_.image()); !trial.image) {
        ui_.tell(std::string(expandErrorText) + "\n\n" + trial.reason, MessageIcon::Warning);
        return;
    }
    if (askSaveChanges())
        return;
    // The file as saved just now, or as read when the user chose not to save.
    RomExpansion expansion = ::expandRom(game_.image());
    if (!expansion.image) {
        ui_.tell(std::string(expandErrorText) + "\n\n" + expansion.reason, MessageIcon::Warning);
        return;
    }
    const std::string stem = utf8FromPath(pathFromUtf8(fileNameOf(path_)).stem());
    std::optional<std::string> chosen =
        ui_.chooseExpandedRomFile(fileInFolder(settings_.dialogFolder(FileDialogKind::Rom, path_), stem + "-expanded.smc"));
    while (chosen && namesSameFile(*chosen, path_)) {
        ui_.tell(expandedElsewhereText, MessageIcon::Warning);
        chosen = ui_.chooseExpandedRomFile(*chosen);
    }
    if (!chosen)
        return;
    if (std::filesystem::path(*chosen).extension().empty())
        *chosen += ".smc";
    settings_.rememberDialogFolder(FileDialogKind::Rom, *chosen);
    ui_.showProgress(savingRomText, saveProgressBelowTop);
    const OperationResult written = saveRomToFile(*chosen, expansion.image->fileBytes(), expandErrorText, files());
    ui_.closeProgress();
    if (!written.ok) {
        ui_.tell(written.message, MessageIcon::Warning);
        return;
    }
    load(*chosen);
    if (namesSameFile(path_, *chosen))
        ui_.tell(expandedText, MessageIcon::None);
}

std::string RomDocument::romInformation() const
{
    return romLoaded() ? romInformationText(path_, game_.image(), game_.sets().monsters()) : std::string();
}

void RomDocument::createPatch()
{
    if (!romLoaded())
        return;
    // The patch describes the file as saved; unsaved changes go in only when saved.
    if (hasChanges()) {
        switch (ui_.askYesNoCancel(saveBeforePatchQuestion)) {
        case Answer::Yes:
            if (!saveRom())
                return;
            break;
        case Answer::No: break;
        case Answer::Cancel: return;
        }
    }
    // The edited ROM cannot be its own original: say so and let the user choose again.
    const std::string originalStart =
        settings_.patchOriginal.empty() ? settings_.dialogFolder(FileDialogKind::Patch, path_) : settings_.patchOriginal;
    std::optional<std::string> original = ui_.chooseOriginalRom(originalStart);
    while (original && namesSameFile(*original, path_)) {
        ui_.tell(patchAgainstItselfText, MessageIcon::Warning);
        original = ui_.chooseOriginalRom(originalStart);
    }
    if (!original)
        return;
    settings_.patchOriginal = *original;
    const std::string patchFolder = settings_.dialogFolder(FileDialogKind::Patch, path_);
    const auto patchPath = ui_.choosePatchFile(withExtension(fileInFolder(patchFolder, fileNameOf(path_)), ".bps"));
    if (!patchPath)
        return;
    settings_.rememberDialogFolder(FileDialogKind::Patch, *patchPath);
    // The dialog's type adds the extension; a name without one becomes a BPS patch.
    std::string target = *patchPath;
    PatchFormat format = PatchFormat::Bps;
    if (const auto named = patchFormatForFileName(target))
        format = *named;
    else
        target += ".bps";
    const PatchFileResult result = makePatchFile(*original, path_, target, format);
    ui_.tell(result.message, result.ok() ? MessageIcon::Information : MessageIcon::Warning);
}
