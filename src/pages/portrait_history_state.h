#pragma once

#include <array>
#include <memory>
#include <vector>

#include "rom/portrait_set.h"

// One state of the portraits as the history keeps it: every picture's pixels, the
// palette choices and the palettes, each part shared with the previous state when
// unchanged.
struct PortraitHistoryState {
    using Pixels = std::vector<uint8_t>;
    using Palettes = std::array<std::array<RgbColor, 16>, PortraitSet::paletteCount>;
    using Choices = std::array<uint8_t, PortraitSet::portraitCount>;

    std::array<std::shared_ptr<const Pixels>, PortraitSet::portraitCount> pictures;
    std::shared_ptr<const Choices> paletteChoices;
    std::shared_ptr<const Palettes> palettes;
    int focus = 0;

    static PortraitHistoryState capture(const PortraitSet& set, const PortraitHistoryState* previous, int focus);
    void restoreInto(PortraitSet& set) const;
    bool sameAs(const PortraitHistoryState& other) const;
};
