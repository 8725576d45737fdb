/*
 * Builds, restores and compares portrait snapshots. Each picture's pixels, the per-portrait
 * palette choices and the palette table are separate shared parts, so a step that changes one
 * portrait stores only that portrait's pixels.
 */
#include "pages/portrait_history_state.h"

#include "pages/shared_part.h"

PortraitHistoryState PortraitHistoryState::capture(const PortraitSet& set, const PortraitHistoryState* previous,
                                                   int focus)
{
    PortraitHistoryState state;
    state.focus = focus;
    // The choices are gathered into one array so all nineteen indices are shared or copied as one
    // part.
    Choices choices{};
    for (int p = 0; p < PortraitSet::portraitCount; ++p) {
        state.pictures[size_t(p)] =
            shareOrCopy(set.portrait(p).image.pixels, previous ? &previous->pictures[size_t(p)] : nullptr);
        choices[size_t(p)] = set.portrait(p).paletteIndex;
    }
    state.paletteChoices = shareOrCopy(choices, previous ? &previous->paletteChoices : nullptr);
    state.palettes = shareOrCopy(set.palettes, previous ? &previous->palettes : nullptr);
    return state;
}

void PortraitHistoryState::restoreInto(PortraitSet& set) const
{
    // Palettes go first, because refreshPalette below reads them together with the restored index.
    set.palettes = *palettes;
    for (int p = 0; p < PortraitSet::portraitCount; ++p) {
        Portrait& portrait = set.portrait(p);
        portrait.image.pixels = *pictures[size_t(p)];
        portrait.paletteIndex = (*paletteChoices)[size_t(p)];
        // Run per portrait after both its pixels and index are set.
        set.refreshPalette(p);
    }
}

bool PortraitHistoryState::sameAs(const PortraitHistoryState& other) const
{
    // Compares pointers, so it is a content check only because capture shares equal parts.
    return pictures == other.pictures && paletteChoices == other.paletteChoices && palettes == other.palettes;
}
