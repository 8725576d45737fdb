#pragma once

#include <array>

#include "image/colour_mode.h"

// The colour options of the import dialog's panel, as the page says they show now:
// the mode with its Dither box (which only Reduce and the current palette use), the
// box that keeps a file's colour order (which only the file's own colours use) and,
// for a playable character only, the battle-safe box (which only Reduce uses). A
// handler that has none leaves `offered` false and the panel shows no options.
struct ImportOptions {
    // The mode list's entries, in the order of ColourMode.
    static constexpr std::array<const char*, 3> colourModeTexts{
        "As in the file", "Reduce to the entry's colours", "Use the current palette"};
    static constexpr const char* battleSafeText = "Battle-safe (12 colours)";

    bool offered = false;
    ColourMode colours = ColourMode::File;
    bool dither = false;
    bool ditherEnabled = false;
    bool keepColourOrder = false;
    bool keepColourOrderEnabled = false;
    bool battleSafe = false;
    bool battleSafeOffered = false;
    bool battleSafeEnabled = false;
};
