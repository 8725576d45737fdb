#pragma once

#include "image/colour_mode.h"

// The user's choice for an import's colours: the mode, dithering (Reduce and
// CurrentPalette only), keeping a paletted file's own colour order (File only) and
// reducing to the colours battle shows (Reduce only, and only into an entry that
// offers it: see ImportTarget::battleSafeOffered).
struct ColourChoice {
    ColourMode mode = ColourMode::File;
    bool dither = false;
    bool keepFileOrder = false;
    bool battleSafe = false;
};
