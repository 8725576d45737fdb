#pragma once

#include <vector>

#include "image/rgb_color.h"

// What a picture is imported into, as far as its colours and size go: the largest
// picture and colour count a file may have as it is, and the entry's colours as they
// are now (their count is the entry's colour count: what Reduce reduces to, and what
// CurrentPalette maps onto). An entry whose palette is fixed never takes new colours:
// Reduce maps onto its colours too.
struct ImportTarget {
    int maxColours = 16;
    int maxWidth = 0;
    int maxHeight = 0;
    std::vector<RgbColor> palette;
    bool paletteFixed = false;
};
