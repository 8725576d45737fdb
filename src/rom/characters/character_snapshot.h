#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "image/rgb_color.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/shared_part.h"

// The character sprites as an undo step keeps them: every character's tiles, the
// palette choices and the palettes, each part shared with the previous snapshot when
// it did not change (see CharacterSpriteSet::snapshot). Frames are rebuilt from the
// tiles on restore.
struct CharacterSnapshot {
    using Tiles = std::vector<uint8_t>;
    using Choices = std::array<uint8_t, CharacterSpriteSet::characterCount>;
    using Palettes = std::array<std::array<RgbColor, 16>, CharacterSpriteSet::paletteCount>;

    std::array<SharedPart<Tiles>, CharacterSpriteSet::characterCount> tiles;
    SharedPart<Choices> paletteChoices;
    SharedPart<Palettes> palettes;

    friend bool operator==(const CharacterSnapshot&, const CharacterSnapshot&) = default;
};
