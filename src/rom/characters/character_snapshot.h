#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "image/rgb_color.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/shared_part.h"

// The field sprites as an undo step keeps them: the graphics block in pieces of 4 KB,
// the characters' palette choices and the palettes, each part shared with the previous
// snapshot when it did not change (see CharacterSpriteSet::snapshot).
struct CharacterSnapshot {
    static constexpr size_t pieceBytes = 0x1000;
    static constexpr size_t pieceCount = (CharacterSpriteSet::graphicsBlockSize + pieceBytes - 1) / pieceBytes;
    using Piece = std::vector<uint8_t>;
    using Choices = std::array<uint8_t, CharacterSpriteSet::characterCount>;
    using Palettes = std::array<std::array<RgbColor, 16>, CharacterSpriteSet::paletteCount>;

    std::array<SharedPart<Piece>, pieceCount> graphics;
    SharedPart<Choices> paletteChoices;
    SharedPart<Palettes> palettes;

    friend bool operator==(const CharacterSnapshot&, const CharacterSnapshot&) = default;
};
