/*
 * Turns each colour mode into its command-line word and back; the lookup tries every mode's word,
 * so the two directions cannot disagree.
 */
#include "image/colour_mode.h"

const char* colourModeName(ColourMode mode)
{
    switch (mode) {
    case ColourMode::File: return "file";
    case ColourMode::Reduce: return "reduce";
    case ColourMode::CurrentPalette: return "current";
    }
    // Reached only when the value is none of the three named modes.
    return "file";
}

std::optional<ColourMode> colourModeNamed(const std::string& name)
{
    for (ColourMode mode : {ColourMode::File, ColourMode::Reduce, ColourMode::CurrentPalette}) {
        if (name == colourModeName(mode))
            return mode;
    }
    return std::nullopt;
}
