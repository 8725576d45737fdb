#pragma once

#include <array>
#include <functional>
#include <string>

class Backdrops;
class SaveFileSystem;
class GameData;
class Tab;
class UserInterface;
struct Settings;

// Decides which ROM is open: opens one (from the dialog, a recent entry or a given
// path), has the data sets read it, wakes the pages on the first load, saves every
// changed page back into the same file, and asks about unsaved changes before
// another ROM is opened or the program closes.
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
        std::function<int()> currentTab;
        std::function<void(int)> switchPage;
        std::function<Tab*()> currentPage;
    };

    RomDocument(UserInterface& ui, Settings& settings, Backdrops& backdrops, GameData& data, Pages pages, Shell shell)
        : ui_(ui), settings_(settings), backdrops_(backdrops), data_(data), pages_(pages), shell_(std::move(shell))
    {
    }

    // 0..3: that recent entry; anything else: the open dialog.
    void openRom(int recentIndex);
    // Opens the given file (command line, a dropped file) after the usual question.
    void openRomPath(const std::string& path);
    // True when every changed page was written.
    bool saveRom();
    // True when the caller must stop: the user cancelled, or chose to save and the
    // save failed.
    bool askSaveChanges();

    // Where the save's copy, sync and rename go (tests make them fail).
    void setFileSystem(SaveFileSystem& files) { files_ = &files; }

    bool hasChanges() const;
    bool romLoaded() const;
    const std::string& romPath() const;

private:
    void load(const std::string& path);
    void firstLoadSetUp();
    std::array<Tab*, 3> allPages() const { return {pages_.monsters, pages_.portraits, pages_.characters}; }

    UserInterface& ui_;
    Settings& settings_;
    Backdrops& backdrops_;
    GameData& data_;
    Pages pages_;
    Shell shell_;
    SaveFileSystem* files_ = nullptr;
};

inline constexpr const char* loadErrorText = "Error loading ROM";
inline constexpr const char* savedText = "ROM saved";
inline constexpr const char* saveChangesQuestion = "Save changes to the ROM?";
inline constexpr const char* notAGameRomQuestion =
    "This file does not appear to be a valid Final Fantasy III ROM. Do you want to load it anyway?";
inline constexpr const char* loadingRomText = "Loading Final Fantasy III ROM ...";
inline constexpr const char* savingRomText = "Saving Final Fantasy III ROM ...";
inline constexpr const char* loadingBackgroundsText = "Loading backgrounds ...";
