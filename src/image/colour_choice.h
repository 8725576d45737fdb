#pragma once

#include "image/colour_mode.h"

// The user's choice for an import's colours: the mode, dithering (Reduce and
// CurrentPalette only) and keeping a paletted file's own colour order (File only).
struct ColourChoice {
    ColourMode mode = ColourMode::File;
    bool dither = false;
    bool keepFileOrder = false;
};
