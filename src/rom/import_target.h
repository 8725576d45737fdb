#pragma once

#include <vector>

#include "image/rgb_color.h"
#include "rom/import_limits.h"

// What a picture is imported into: the kind's limits (the largest picture and colour
// count a file may have as it is), and the entry's colours as they are now, whose
// count is the entry's colour count: what Reduce reduces to, and what the current
// palette maps onto. An entry whose palette is fixed never takes new colours: Reduce
// maps onto its colours too.
struct ImportTarget {
    ImportLimits limits;
    std::vector<RgbColor> palette;
    bool paletteFixed = false;
};
