#pragma once

#include "image/indexed_image.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/operation_result.h"

// What the editor's pages and the command line do to a character's sprites, written
// once: take a sheet, store a colour of its palette, save the set.
class CharacterAdapter {
public:
    explicit CharacterAdapter(CharacterSpriteSet& set) : set_(set) {}

    // The whole sheet (see CharacterSpriteSet::importImage).
    void takePicture(int character, const IndexedImage& sheet) { set_.importImage(character, sheet); }
    // Colour `index` of the character's palette; every character drawn with it shows
    // it. False, nothing changed, for the character drawn with fixed colours.
    bool storeColour(int character, int index, RgbColor colour);
    OperationResult save(RomImage& rom) const { return set_.save(rom); }

private:
    CharacterSpriteSet& set_;
};

inline constexpr const char* fixedCharacterColoursMessage =
    "This character is always drawn with colours of its own; its palette cannot be changed.";
