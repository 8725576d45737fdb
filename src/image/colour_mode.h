#pragma once

#include <optional>
#include <string>

// How an import treats a picture's colours.
enum class ColourMode {
    File,           // as in the file: at most the entry's colours, taken as they are
    Reduce,         // any picture, reduced to the entry's colour count on the game's steps
    CurrentPalette, // any picture, mapped onto the entry's colours, which stay as they are
};

// The command-line words: "file", "reduce", "current".
const char* colourModeName(ColourMode mode);
std::optional<ColourMode> colourModeNamed(const std::string& name);
