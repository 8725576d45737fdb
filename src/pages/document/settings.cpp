/*
 * Reads and writes the editor's Settings through an abstract SettingsStore, keeping every value
 * under one of two groups, and holds the small rules the settings apply on their own. load takes
 * each missing value from a default-constructed Settings and resets a few that have fixed
 * meanings; save writes everything back as 32-bit numbers or text. The field palette map is stored
 * as space-separated "set:palette" text, and recent files as numbered values. Dialog folders are
 * looked up and remembered here, falling back to the ROM's folder and then HOME.
 */
#include "pages/document/settings.h"
#include "file/utf8_path.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "pages/document/settings_store.h"

namespace {

const char* const settingsGroup = "Settings";
const char* const recentGroup = "Recent File List";

std::string recentValueName(int number)
{
    // Numbering starts at 1, so the first recent file is stored as "file1".
    return "file" + std::to_string(number);
}

// Indexed by the kind's number in load and save, so entry k is the value name for dialog kind k.
const char* const dialogFolderNames[fileDialogKindCount] = {"folderRom", "folderImport", "folderExport",
                                                            "folderPalette", "folderPatch"};

std::string folderOf(const std::string& file)
{
    // The last separator splits the folder from the file name; a bare name has no folder and gives
    // the empty string, which rememberDialogFolder ignores.
    const size_t slash = file.find_last_of(folderSeparators);
    if (slash == std::string::npos)
        return {};
    // A file directly under the root, such as "/a.smc", gives "/" rather than an empty folder.
    return slash == 0 ? "/" : file.substr(0, slash);
}

bool isFolder(const std::string& path)
{
    std::error_code error;
    // The error_code overload keeps is_directory from throwing, so a missing or unreadable path
    // simply reads as no folder.
    return !path.empty() && std::filesystem::is_directory(path, error);
}

// Byte-sized settings keep only the stored number's lowest byte.
void readByte(SettingsStore& store, const char* name, uint8_t& field, uint8_t fallback)
{
    const auto stored = store.readNumber(settingsGroup, name);
    // For example, a stored 0x1234 becomes 0x34.
    field = stored ? uint8_t(*stored & 0xFF) : fallback;
}

} // namespace

void Settings::load(SettingsStore& store)
{
    // The fallbacks all come from the header's initializers, so each default is kept in one place.
    const Settings defaults;
    readByte(store, "grid", grid, defaults.grid);
    readByte(store, "gridMinMag", gridMinMag, defaults.gridMinMag);
    readByte(store, "background", background, defaults.background);
    const auto x = store.readNumber(settingsGroup, "xPos");
    // Casting back to int32_t undoes save's uint32_t cast: a stored 0xFFFFFFF6 reads as -10, so a
    // window left of the screen's origin keeps its place.
    xPos = x ? int32_t(*x) : defaults.xPos;
    const auto y = store.readNumber(settingsGroup, "yPos");
    yPos = y ? int32_t(*y) : defaults.yPos;
    const auto width = store.readNumber(settingsGroup, "windowWidth");
    windowWidth = width ? int32_t(*width) : defaults.windowWidth;
    const auto height = store.readNumber(settingsGroup, "windowHeight");
    windowHeight = height ? int32_t(*height) : defaults.windowHeight;
    const auto storedMaximised = store.readNumber(settingsGroup, "maximised");
    maximised = storedMaximised ? *storedMaximised != 0 : defaults.maximised;
    readByte(store, "shownGrid", shownGrid, defaults.shownGrid);
    // toggleGrid brings this kind back as a visible grid, so 0 or any other value falls back to
    // the default.
    if (shownGrid != 1 && shownGrid != 2)
        shownGrid = defaults.shownGrid;
    readByte(store, "theme", theme, defaults.theme);
    // Only 0 to 2 are themes; a stored 3 falls back to the default.
    if (theme > 2)
        theme = defaults.theme;
    const auto storedTab = store.readNumber(settingsGroup, "tab");
    // Only the low byte is kept; Editor::loadSettings turns the number into a tab and uses
    // Monsters when it names none.
    tab = storedTab ? int32_t(*storedTab & 0xFF) : defaults.tab;
    readByte(store, "tab1Mag", tab1Mag, defaults.tab1Mag);
    readByte(store, "tab3Mag", tab3Mag, defaults.tab3Mag);
    readByte(store, "tab4Mag", tab4Mag, defaults.tab4Mag);
    const auto keepOrder = store.readNumber(settingsGroup, "keepColorOrder");
    keepColorOrder = keepOrder ? *keepOrder != 0 : defaults.keepColorOrder;
    const auto colours = store.readNumber(settingsGroup, "importColours");
    // A number past CurrentPalette falls back to the default instead of being cast to a mode that
    // does not exist.
    importColours = colours && *colours <= uint32_t(ColourMode::CurrentPalette) ? ColourMode(*colours)
                                                                                : defaults.importColours;
    const auto dither = store.readNumber(settingsGroup, "importDither");
    importDither = dither ? *dither != 0 : defaults.importDither;
    const auto battleSafe = store.readNumber(settingsGroup, "importBattleSafe");
    importBattleSafe = battleSafe ? *battleSafe != 0 : defaults.importBattleSafe;
    patchOriginal = store.readText(settingsGroup, "patchOriginal").value_or(defaults.patchOriginal);
    externalEditor = store.readText(settingsGroup, "externalEditor").value_or(defaults.externalEditor);
    for (int kind = 0; kind < fileDialogKindCount; ++kind)
        dialogFolders[size_t(kind)] = store.readText(settingsGroup, dialogFolderNames[kind]).value_or("");
    // Missing or malformed text gives an empty map.
    fieldPalettes = fieldPalettesFromText(store.readText(settingsGroup, "fieldPalettes").value_or(""));

    // Missing values are skipped, so later ones move up.
    recentFiles.clear();
    for (int number = 1; number <= maxRecentFiles; ++number) {
        const auto path = store.readText(recentGroup, recentValueName(number));
        // Uses the same length limit as addRecentFile, so a stored entry too long to add is not
        // loaded either.
        if (path && !path->empty() && path->size() <= maxRecentPathLength)
            recentFiles.push_back(*path);
    }
}

std::map<int, int> fieldPalettesFromText(const std::string& text)
{
    std::map<int, int> palettes;
    std::istringstream pairs(text);
    std::string pair;
    // Tokens are split on whitespace; in "22:3 x 40:7" the token "x" has no colon and is skipped.
    while (pairs >> pair) {
        const size_t colon = pair.find(':');
        if (colon == std::string::npos)
            continue;
        int set = -1;
        int palette = -1;
        const char* begin = pair.data();
        // Each side must read as a number, so ":3" or "a:3" is skipped.
        if (std::from_chars(begin, begin + colon, set).ec != std::errc() ||
            std::from_chars(begin + colon + 1, begin + pair.size(), palette).ec != std::errc())
            continue;
        // Sets run from 0 to 999 and palettes from 0 to 31; "-1:3" parses but is dropped here, and
        // a repeated set keeps the palette of its last pair.
        if (set >= 0 && set < 1000 && palette >= 0 && palette < 32)
            palettes[set] = palette;
    }
    return palettes;
}

std::string fieldPalettesText(const std::map<int, int>& palettes)
{
    std::string text;
    // A map iterates in ascending set order, so {40:7, 22:3} is written as "22:3 40:7", which
    // fieldPalettesFromText reads back to the same map.
    for (const auto& [set, palette] : palettes)
        text += (text.empty() ? "" : " ") + std::to_string(set) + ":" + std::to_string(palette);
    return text;
}

void Settings::save(SettingsStore& store) const
{
    store.writeNumber(settingsGroup, "grid", grid);
    store.writeNumber(settingsGroup, "gridMinMag", gridMinMag);
    store.writeNumber(settingsGroup, "background", background);
    // Signed values are stored as their 32-bit pattern; load casts them back.
    store.writeNumber(settingsGroup, "xPos", uint32_t(xPos));
    store.writeNumber(settingsGroup, "yPos", uint32_t(yPos));
    store.writeNumber(settingsGroup, "tab", uint32_t(tab));
    store.writeNumber(settingsGroup, "windowWidth", uint32_t(windowWidth));
    store.writeNumber(settingsGroup, "windowHeight", uint32_t(windowHeight));
    store.writeNumber(settingsGroup, "maximised", maximised ? 1 : 0);
    store.writeNumber(settingsGroup, "shownGrid", shownGrid);
    store.writeNumber(settingsGroup, "theme", theme);
    store.writeNumber(settingsGroup, "tab1Mag", tab1Mag);
    store.writeNumber(settingsGroup, "tab3Mag", tab3Mag);
    store.writeNumber(settingsGroup, "tab4Mag", tab4Mag);
    store.writeNumber(settingsGroup, "keepColorOrder", keepColorOrder ? 1 : 0);
    store.writeNumber(settingsGroup, "importColours", uint32_t(importColours));
    store.writeNumber(settingsGroup, "importDither", importDither ? 1 : 0);
    store.writeNumber(settingsGroup, "importBattleSafe", importBattleSafe ? 1 : 0);
    store.writeText(settingsGroup, "patchOriginal", patchOriginal);
    store.writeText(settingsGroup, "externalEditor", externalEditor);
    if (!fieldPalettes.empty())
        store.writeText(settingsGroup, "fieldPalettes", fieldPalettesText(fieldPalettes));
    for (int kind = 0; kind < fileDialogKindCount; ++kind) {
        if (!dialogFolders[size_t(kind)].empty())
            store.writeText(settingsGroup, dialogFolderNames[kind], dialogFolders[size_t(kind)]);
    }
    // Values numbered above the list's length are left as they are.
    for (size_t i = 0; i < recentFiles.size(); ++i)
        store.writeText(recentGroup, recentValueName(int(i) + 1), recentFiles[i]);
}

std::string Settings::dialogFolder(FileDialogKind kind, const std::string& romPath) const
{
    // kind indexes the array directly, so it must be below fileDialogKindCount.
    const std::string& remembered = dialogFolders[size_t(kind)];
    if (isFolder(remembered))
        return remembered;
    // Without a ROM romPath is empty, folderOf gives empty, and the check fails over to HOME.
    if (const std::string romFolder = folderOf(romPath); isFolder(romFolder))
        return romFolder;
    const char* home = std::getenv("HOME");
    // When HOME is unset the result is empty.
    return home ? home : "";
}

void Settings::rememberDialogFolder(FileDialogKind kind, const std::string& chosenFile)
{
    // A file name with no folder leaves the remembered folder as it was.
    if (const std::string folder = folderOf(chosenFile); !folder.empty())
        dialogFolders[size_t(kind)] = folder;
}

void Settings::toggleGrid()
{
    // Hiding stores the visible kind: grid 2 sets shownGrid 2 and grid 0, and the next toggle
    // brings grid 2 back.
    if (grid != 0) {
        shownGrid = grid;
        grid = 0;
    } else {
        // When shownGrid holds neither grid kind, the pixel grid is shown.
        grid = (shownGrid == 1 || shownGrid == 2) ? shownGrid : 1;
    }
}

void Settings::setGridOptions(uint8_t kind, int32_t minMag)
{
    // kind is stored as given, including 0 for no grid.
    grid = kind;
    if (minMag > 0)
        gridMinMag = uint8_t(minMag);
}

bool Settings::addRecentFile(const std::string& path)
{
    // A longer path would be cut by the fixed-size entries other builds read; refuse it.
    if (path.empty() || path.size() > maxRecentPathLength)
        return false;
    // Removing before inserting moves an existing entry instead of duplicating it: adding b to [a,
    // b, c] gives [b, a, c].
    recentFiles.erase(std::remove(recentFiles.begin(), recentFiles.end(), path), recentFiles.end());
    recentFiles.insert(recentFiles.begin(), path);
    if (recentFiles.size() > size_t(maxRecentFiles))
        recentFiles.resize(maxRecentFiles);
    return true;
}

std::vector<std::string> Settings::recentMenuTexts() const
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < recentFiles.size(); ++i)
        texts.push_back("&" + std::to_string(i + 1) + " " + recentFiles[i]);
    return texts;
}
