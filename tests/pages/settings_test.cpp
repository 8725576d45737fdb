/*
 * Checks how Settings loads from and saves to a MemorySettingsStore, whose numbers and texts maps
 * are keyed "Group/name". It covers the defaults on a first run, how stored numbers are narrowed,
 * and round trips of the import, window, grid, theme and external-program options. It also covers
 * the recent-file list's order, limits and keys, and updates to the grid options.
 */
#include <gtest/gtest.h>

#include "memory_settings_store.h"
#include "pages/document/settings.h"

namespace {

TEST(Settings, FirstRunGivesTheDefaults)
{
    MemorySettingsStore empty;
    Settings settings;
    // A value other than the expected default, so the 1 checked below must come from load.
    settings.grid = 0;
    settings.load(empty);
    EXPECT_EQ(settings.grid, 1);
    EXPECT_EQ(settings.gridMinMag, 5);
    EXPECT_EQ(settings.background, 0);
    EXPECT_EQ(settings.xPos, 50);
    EXPECT_EQ(settings.yPos, 50);
    EXPECT_EQ(settings.tab, 0);
    EXPECT_EQ(settings.tab1Mag, 4);
    EXPECT_EQ(settings.tab3Mag, 6);
    EXPECT_EQ(settings.tab4Mag, 10);
    EXPECT_TRUE(settings.recentFiles.empty());
}

TEST(Settings, ByteValuesKeepTheLowestByteAndPositionsTheWholeNumber)
{
    MemorySettingsStore store;
    // 300 is 0x12C; its lowest byte 0x2C is 44.
    store.numbers["Settings/tab1Mag"] = 300;
    // The lowest byte of 0x105 is 5.
    store.numbers["Settings/tab"] = 0x105;
    // -32000 is stored as its 32-bit unsigned pattern; a position reads it back signed and whole,
    // not cut to a byte.
    store.numbers["Settings/xPos"] = uint32_t(-32000);
    Settings settings;
    settings.load(store);
    EXPECT_EQ(settings.tab1Mag, 44);
    EXPECT_EQ(settings.tab, 5);
    EXPECT_EQ(settings.xPos, -32000);
}

TEST(Settings, ImportColourOptionsComeBackAndAnUnknownModeIsTheFilesColours)
{
    MemorySettingsStore store;
    Settings settings;
    // The defaults before anything is loaded.
    EXPECT_EQ(settings.importColours, ColourMode::File);
    EXPECT_FALSE(settings.importDither);
    EXPECT_FALSE(settings.importBattleSafe);
    settings.importColours = ColourMode::CurrentPalette;
    settings.importDither = true;
    settings.importBattleSafe = true;
    settings.save(store);
    EXPECT_EQ(store.numbers["Settings/importColours"], 2u) << "the battle-safe box changes no mode's number";
    EXPECT_EQ(store.numbers["Settings/importBattleSafe"], 1u);

    Settings read;
    read.load(store);
    EXPECT_EQ(read.importColours, ColourMode::CurrentPalette);
    EXPECT_TRUE(read.importDither);
    EXPECT_TRUE(read.importBattleSafe);

    // A mode number this test never stores; load turns it into File.
    store.numbers["Settings/importColours"] = 3;
    read.load(store);
    EXPECT_EQ(read.importColours, ColourMode::File);
}

TEST(Settings, MissingRecentValuesAreSkippedAndOnlyTheListIsWrittenBack)
{
    MemorySettingsStore store;
    // file3 is missing, so the loaded list closes the gap and holds three paths.
    store.texts["Recent File List/file1"] = "/roms/a.smc";
    store.texts["Recent File List/file2"] = "/roms/b.smc";
    store.texts["Recent File List/file4"] = "/roms/d.smc";
    Settings settings;
    settings.load(store);
    EXPECT_EQ(settings.recentFiles, (std::vector<std::string>{"/roms/a.smc", "/roms/b.smc", "/roms/d.smc"}));

    // The store is emptied first so the save's own writes can be seen. save writes file1 to file3
    // from the three-entry list and leaves file4 alone.
    store.texts.clear();
    store.texts["Recent File List/file4"] = "/roms/old.smc";
    settings.save(store);
    EXPECT_EQ(store.texts["Recent File List/file3"], "/roms/d.smc");
    EXPECT_EQ(store.texts["Recent File List/file4"], "/roms/old.smc") << "values past the list stay";
    // Pins how many number settings save writes: 18.
    EXPECT_EQ(store.numbers.size(), 18u);
}

// The window's size and state, the grid Shift+G brings back and the theme come back
// as left; values no build writes fall back.
TEST(Settings, WindowSizeGridToggleAndThemeAreRemembered)
{
    MemorySettingsStore store;
    Settings left;
    left.windowWidth = 1280;
    left.windowHeight = 900;
    left.maximised = true;
    left.grid = 2;
    // Toggling from grid 2 hides the grid and remembers 2, stored as Settings/shownGrid, for the
    // next toggle.
    left.toggleGrid();
    EXPECT_EQ(left.grid, 0);
    left.theme = 2;
    left.save(store);
    Settings back;
    back.load(store);
    EXPECT_EQ(back.windowWidth, 1280);
    EXPECT_EQ(back.windowHeight, 900);
    EXPECT_TRUE(back.maximised);
    EXPECT_EQ(back.theme, 2);
    back.toggleGrid();
    EXPECT_EQ(back.grid, 2) << "the kind shown before it was hidden";

    // A theme of 7 and a shown grid of 9 are values the checks below expect to be replaced: theme
    // 0, and a toggle from 0 shows grid 1.
    store.numbers["Settings/theme"] = 7;
    store.numbers["Settings/shownGrid"] = 9;
    Settings damaged;
    damaged.load(store);
    EXPECT_EQ(damaged.theme, 0);
    damaged.grid = 0;
    damaged.toggleGrid();
    EXPECT_EQ(damaged.grid, 1);
}

TEST(Settings, RecentFilesMoveToTheFrontAndDropTheFifth)
{
    Settings settings;
    // Each path goes to the front and the list holds four, so A drops when E arrives.
    for (const char* path : {"A", "B", "C", "D", "E"})
        settings.addRecentFile(path);
    EXPECT_EQ(settings.recentFiles, (std::vector<std::string>{"E", "D", "C", "B"}));
    // A path already listed moves to the front instead of being added twice.
    settings.addRecentFile("C");
    EXPECT_EQ(settings.recentFiles, (std::vector<std::string>{"C", "E", "D", "B"}));
    settings.addRecentFile("c");
    EXPECT_EQ(settings.recentFiles, (std::vector<std::string>{"c", "C", "E", "D"})) << "letter case counts";
    // Menu texts are numbered from 1 with & before the digit.
    EXPECT_EQ(settings.recentMenuTexts().front(), "&1 c");
}

TEST(Settings, PathsTooLongForAnEntryAreRefusedNotCut)
{
    Settings settings;
    // 255 characters fit; 256 are refused with false, and the list is left as it was.
    EXPECT_TRUE(settings.addRecentFile(std::string(255, 'p')));
    EXPECT_FALSE(settings.addRecentFile(std::string(256, 'q')));
    EXPECT_EQ(settings.recentFiles, (std::vector<std::string>{std::string(255, 'p')}));
}

TEST(Settings, GridOptionsKeepTheMinimumWhenNoneIsGiven)
{
    Settings settings;
    // A minimum of 0 keeps the previous 5, while the grid kind is still set.
    settings.setGridOptions(2, 0);
    EXPECT_EQ(settings.grid, 2);
    EXPECT_EQ(settings.gridMinMag, 5);
    // A grid of 0 still takes a new minimum.
    settings.setGridOptions(0, 12);
    EXPECT_EQ(settings.gridMinMag, 12);
}

// The command line is kept as typed, quotes and %f included; none means the desktop's
// program.
TEST(Settings, ExternalProgramIsKeptAsTyped)
{
    MemorySettingsStore store;
    Settings first;
    first.load(store);
    // With nothing stored, the external program is the empty string.
    EXPECT_EQ(first.externalEditor, "");
    // Quotes, a blank inside a path and '%f' are stored as typed.
    first.externalEditor = "\"/opt/Pixel Editor/editor\" --new '%f'";
    first.save(store);
    Settings reread;
    reread.load(store);
    EXPECT_EQ(reread.externalEditor, first.externalEditor);
}

} // namespace
