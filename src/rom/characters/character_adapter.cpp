#include "rom/characters/character_adapter.h"

bool CharacterAdapter::storeColour(int character, int index, RgbColor colour)
{
    if (set_.characters[size_t(character)].hasFixedPalette)
        return false;
    set_.ownPalette(character)[size_t(index & 15)] = colour;
    set_.refreshPalettes();
    return true;
}
