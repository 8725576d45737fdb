#pragma once

// Where the character page's history shows an undone or redone step: the character
// and the sprite selected when it was made.
struct CharacterFocus {
    int character = 0;
    int sprite = 0;
};
