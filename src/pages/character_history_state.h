#pragma once

#include <array>
#include <memory>
#include <vector>

#include "rom/character_sprite_set.h"

// One state of the character sprites as the history keeps it: every character's
// tiles and palette choice, and the palettes, each part shared with the previous
// state when unchanged. Frames are rebuilt from the tiles on restore.
struct CharacterHistoryState {
    using Tiles = std::vector<uint8_t>;
    using Palettes = std::array<std::array<RgbColor, 16>, CharacterSpriteSet::paletteCount>;
    using Choices = std::array<uint8_t, CharacterSpriteSet::characterCount>;

    std::array<std::shared_ptr<const Tiles>, CharacterSpriteSet::characterCount> tiles;
    std::shared_ptr<const Choices> paletteChoices;
    std::shared_ptr<const Palettes> palettes;
    int focus = 0;

    static CharacterHistoryState capture(const CharacterSpriteSet& set, const CharacterHistoryState* previous,
                                         int focus);
    // A character whose tiles change is marked so, so the next save writes them.
    void restoreInto(CharacterSpriteSet& set) const;
    bool sameAs(const CharacterHistoryState& other) const;
};
