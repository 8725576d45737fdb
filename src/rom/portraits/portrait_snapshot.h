#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "image/rgb_color.h"
#include "rom/portraits/portrait_set.h"
#include "rom/shared_part.h"

// The portraits as an undo step keeps them: every picture's pixels, the palette
// choices and the palettes, each part shared with the previous snapshot when it did
// not change (see PortraitSet::snapshot).
struct PortraitSnapshot {
    using Pixels = std::vector<uint8_t>;
    using Choices = std::array<uint8_t, PortraitSet::portraitCount>;
    using Palettes = std::array<std::array<RgbColor, 16>, PortraitSet::paletteCount>;

    std::array<SharedPart<Pixels>, PortraitSet::portraitCount> pictures;
    SharedPart<Choices> paletteChoices;
    SharedPart<Palettes> palettes;

    friend bool operator==(const PortraitSnapshot&, const PortraitSnapshot&) = default;
};
