#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rom/picture_kind.h"
#include "rom/rom_image.h"

class Backdrops;
class SaveFileSystem;
class GameDocument;
class Tab;
class UserInterface;
struct Settings;

// Decides which ROM is open: opens one (from the dialog, a recent entry or a given
// path), reading the file once into an image the data sets load from, wakes the pages
// on the first load, saves every changed page back into the same file, and asks about
// unsaved changes before another ROM is opened or the program closes.
//
// The image is the file as it was read at open or written by the last save. A save
// reads the file again: when another program changed it meanwhile, the user is asked,
// and the changed pages are saved into the file as it is now, so what the other
// program wrote outside the pages' areas is kept.
class RomDocument {
public:
    static constexpr int askWithDialog = 255;

    struct Pages {
        Tab* monsters;
        Tab* portraits;
        Tab* characters;
    };
    // The shell's part of a load: which page is current, and switching to one.
    struct Shell {
        std::function<PictureKind()> currentTab;
        std::function<void(PictureKind)> switchPage;
        std::function<Tab*()> currentPage;
    };

    RomDocument(UserInterface& ui, Settings& settings, Backdrops& backdrops, GameDocument& game, Pages pages, Shell shell)
        : ui_(ui), settings_(settings), backdrops_(backdrops), game_(game), pages_(pages), shell_(std::move(shell))
    {
    }

    // 0..3: that recent entry; anything else: the open dialog.
    void openRom(int recentIndex);
    // Opens the given file (command line, a dropped file) after the usual question.
    void openRomPath(const std::string& path);
    // True when every changed page was written (or nothing needed writing).
    bool saveRom();
    // File > Save As: the ROM with every change, written all or nothing into a file
    // the user names (".smc" added to a name without extension), which then becomes
    // the open ROM. True when it was written.
    bool saveRomAs();
    // True when the caller must stop: the user cancelled, or chose to save and the
    // save failed.
    bool askSaveChanges();
    // File > Create Patch: a BPS or IPS patch from the original, unmodified ROM the
    // user picks to the open ROM's file as saved (unsaved changes are saved first when
    // the user says so).
    void createPatch();

    // File > Expand ROM: the open ROM as sold made into an expanded image in a new file
    // the user names, which then becomes the open ROM. A ROM that cannot be expanded
    // is refused with the reason before anything is asked; otherwise unsaved changes
    // are asked about first, and the file as saved (or as read) is what is expanded.
    void expandRom();
    // File > ROM Information: the text the dialog shows.
    std::string romInformation() const;
    // The status line's word on where the monster graphics are; empty when there is
    // nothing to say.
    const std::string& layoutNote() const { return layoutNote_; }

    // Where the save's copy, sync and rename go (tests make them fail).
    void setFileSystem(SaveFileSystem& files) { files_ = &files; }

    bool hasChanges() const;
    bool romLoaded() const { return !path_.empty(); }
    // The open file cannot be written (the title says so; Save As still can).
    bool readOnly() const { return readOnly_; }
    const std::string& romPath() const { return path_; }
    // The open ROM as read at open or written by the last save.
    const RomImage& image() const;

private:
    void load(const std::string& path);
    // The pages show what a save changed in their sets (the monster slots numbered
    // afresh).
    void showSaved();
    // The file as it is now, ready to take the changed pages; nothing when the save
    // must stop (the file cannot be read, or the user declined to overwrite changes
    // another program made).
    std::optional<RomImage> currentFileForSave(const std::string& failureMessage);
    // Reads the three sets from the image; false (the open sets untouched) when one
    // cannot be read.
    bool loadSets(const RomImage& image);
    void firstLoadSetUp();
    // Why a save into a file that shrank since it was read cannot succeed; empty
    // when it did not shrink.
    std::string cutFileReason(int64_t sizeNow) const;
    std::array<Tab*, 3> allPages() const { return {pages_.monsters, pages_.portraits, pages_.characters}; }

    UserInterface& ui_;
    Settings& settings_;
    Backdrops& backdrops_;
    GameDocument& game_;
    Pages pages_;
    Shell shell_;
    SaveFileSystem& files() const;

    SaveFileSystem* files_ = nullptr;
    bool readOnly_ = false;
    std::string path_;
    std::string layoutNote_;
};

inline constexpr const char* loadErrorText = "Error loading ROM";
inline constexpr const char* changedOnDiskQuestion =
    "The ROM file was changed by another program since it was opened. Save anyway?\n\n"
    "If you save, the parts Quillfern saves (for example all monster graphics when a monster changed) "
    "replace what the other program wrote there; its changes elsewhere in the file are kept. "
    "If you do not, nothing is written and your changes stay unsaved.";
inline constexpr const char* savedText = "ROM saved";
inline constexpr const char* savedAsErrorText = "Error saving ROM";
inline constexpr const char* saveChangesQuestion = "Save changes to the ROM?";
inline constexpr const char* saveBeforePatchQuestion = "Save changes to the ROM before creating the patch?";
inline constexpr const char* patchAgainstItselfText =
    "This is the ROM you are editing. Choose the original, unmodified ROM the patch is to start from.";
inline constexpr const char* notAGameRomQuestion =
    "This file does not appear to be a valid Final Fantasy III ROM. Do you want to load it anyway?";
inline constexpr const char* expandErrorText = "Cannot expand the ROM";
inline constexpr const char* expandedElsewhereText =
    "The expanded ROM must go to a new file; the open ROM is left as it is. Choose another name.";
inline constexpr const char* expandedText = "ROM expanded: the monster graphics are now at F2/0000 and the molds in bank F1";
inline constexpr const char* loadingRomText = "Loading Final Fantasy III ROM ...";
inline constexpr const char* savingRomText = "Saving Final Fantasy III ROM ...";
inline constexpr const char* loadingBackgroundsText = "Loading backgrounds ...";
