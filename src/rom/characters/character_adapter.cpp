#include "rom/characters/character_adapter.h"

bool CharacterAdapter::storeColour(int entry, int index, RgbColor colour)
{
    if (!CharacterSpriteSet::validEntry(entry) || set_.sprites[size_t(entry)].hasFixedPalette)
        return false;
    // Pictures are composed with the palette when shown: every entry drawn with it
    // shows the colour at once.
    set_.ownPalette(entry)[size_t(index & 15)] = colour;
    return true;
}
