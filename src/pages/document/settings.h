#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "image/colour_mode.h"
#include "pages/document/file_dialog_kind.h"

class SettingsStore;

// What the editor remembers between runs: grid, backdrop, window position, tab, each
// page's magnification and the four most recently opened ROMs, most recent first.
// Stored values are not range-checked here; each user applies its own limits.
// The field palettes chosen per sprite set as stored: "22:3 40:7". Pairs that do not
// read as a set and a palette 0-31 are skipped.
std::map<int, int> fieldPalettesFromText(const std::string& text);
std::string fieldPalettesText(const std::map<int, int>& palettes);

struct Settings {
    static constexpr int maxRecentFiles = 4;
    static constexpr size_t maxRecentPathLength = 255;

    uint8_t background = 0;
    uint8_t grid = 1; // 0 none, 1 pixel grid, 2 tile grid
    uint8_t gridMinMag = 5;
    uint8_t tab1Mag = 4;
    uint8_t tab3Mag = 6;
    uint8_t tab4Mag = 10;
    int32_t xPos = 50;
    int32_t yPos = 50;
    // The window's size as last left (0: the smallest, which is the default) and
    // whether it was maximised.
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    bool maximised = false;
    // The grid Shift+G brings back after hiding it (1 pixel grid, 2 tile grid).
    uint8_t shownGrid = 1;
    // 0 the system's look, 1 light, 2 dark (anything else reads as 0).
    uint8_t theme = 0;
    int32_t tab = 0;
    // Imports keep a paletted file's own indices and colour order (with the colours as
    // in the file only).
    bool keepColorOrder = false;
    // How imports treat a picture's colours (stored as 0 file, 1 reduce, 2 current
    // palette; anything else reads as 0), and whether Reduce and the current palette
    // dither.
    ColourMode importColours = ColourMode::File;
    bool importDither = false;
    // Whether Reduce keeps a playable character to the colours battle draws (0-11);
    // stored apart from the mode, whose numbers keep their meaning.
    bool importBattleSafe = false;
    // The pixel editor Image > Edit in External Program starts: a command line in which
    // %f stands for the picture's file; empty: the desktop's default program for PNG.
    std::string externalEditor;
    // The original, unmodified ROM the last patch was made against.
    std::string patchOriginal;
    std::vector<std::string> recentFiles;
    // The field palette (0-31) chosen on the Characters tab for a sprite set other
    // than the 22 characters, by set number; a set not listed shows its usual one.
    std::map<int, int> fieldPalettes;
    // The folder each kind of file dialog was last used in; empty: not yet used.
    std::array<std::string, fileDialogKindCount> dialogFolders;

    void load(SettingsStore& store);
    void save(SettingsStore& store) const;

    // The grid dialog's OK: a minimum of 0 or less keeps the stored one.
    void setGridOptions(uint8_t kind, int32_t minMag);
    // Shift+G: hides the grid, or shows again the kind last shown.
    void toggleGrid();
    // Moves the path to the front (an equal entry, compared case-sensitively, is
    // removed first), dropping the fifth. A path too long for an entry is not added.
    // Returns whether the list changed.
    bool addRecentFile(const std::string& path);
    // "&1 path" ... for the File menu.
    std::vector<std::string> recentMenuTexts() const;

    // Where a file dialog of this kind starts: the folder it was last used in while
    // that still exists, else the open ROM's folder, else the user's home folder;
    // never the folder the program happened to be started from.
    std::string dialogFolder(FileDialogKind kind, const std::string& romPath) const;
    // Remembers the folder of a file the user chose in a dialog of this kind.
    void rememberDialogFolder(FileDialogKind kind, const std::string& chosenFile);
};
