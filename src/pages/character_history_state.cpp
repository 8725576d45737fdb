/*
 * Snapshots a character sprite set into shared, read-only parts and writes a snapshot back.
 * capture hands each part, with its counterpart in previous, to shareOrCopy, so parts unchanged
 * since the previous state can share its storage. restoreInto copies palettes, tiles and palette
 * choices back and rebuilds every character's frames.
 */
#include "pages/character_history_state.h"

#include "pages/shared_part.h"

CharacterHistoryState CharacterHistoryState::capture(const CharacterSpriteSet& set,
                                                     const CharacterHistoryState* previous, int focus)
{
    CharacterHistoryState state;
    state.focus = focus;
    Choices choices{};
    for (int c = 0; c < CharacterSpriteSet::characterCount; ++c) {
        const CharacterSprite& sprite = set.characters[size_t(c)];
        state.tiles[size_t(c)] = shareOrCopy(sprite.tilePixels, previous ? &previous->tiles[size_t(c)] : nullptr);
        choices[size_t(c)] = sprite.paletteIndex;
    }
    state.paletteChoices = shareOrCopy(choices, previous ? &previous->paletteChoices : nullptr);
    state.palettes = shareOrCopy(set.palettes, previous ? &previous->palettes : nullptr);
    return state;
}

void CharacterHistoryState::restoreInto(CharacterSpriteSet& set) const
{
    set.palettes = *palettes;
    for (int c = 0; c < CharacterSpriteSet::characterCount; ++c) {
        CharacterSprite& sprite = set.characters[size_t(c)];
        // Only tiles that differ are copied and flagged, so restoring an unchanged state leaves
        // tilesChanged as it was.
        if (sprite.tilePixels != *tiles[size_t(c)]) {
            sprite.tilePixels = *tiles[size_t(c)];
            sprite.tilesChanged = true;
        }
        sprite.paletteIndex = (*paletteChoices)[size_t(c)];
        set.rebuildFrames(c);
    }
}

bool CharacterHistoryState::sameAs(const CharacterHistoryState& other) const
{
    // Compares pointers, not contents: two states are the same only when every part is shared
    // storage, and focus is not compared.
    return tiles == other.tiles && paletteChoices == other.paletteChoices && palettes == other.palettes;
}
