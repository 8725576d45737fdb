#pragma once

#include "rom/characters/character_sprite.h"
#include "rom/portraits/portrait.h"
#include "rom/characters/sprite_sheet.h"

// The largest picture a kind of game graphic takes in by import, and how many colours
// it may have. The editor's import dialog and the command-line import refuse the same
// files with the same message because both read these.
struct ImportLimits {
    int maxColours = 16;
    int maxWidth = 0;
    int maxHeight = 0;
    // A fixed-size target: a smaller picture leaves the rest of it colour 0 (blank).
    // 0 for kinds whose pictures take their own size.
    int fullWidth = 0;
    int fullHeight = 0;
    const char* targetName = "picture";

    bool blanksPartOfTarget(int width, int height) const { return width < fullWidth || height < fullHeight; }
};

// A monster or esper: up to 128x128 (larger than 64 in either direction is stored large).
inline constexpr ImportLimits monsterImportLimits{16, 128, 128};
inline constexpr ImportLimits portraitImportLimits{16, Portrait::side, Portrait::side, Portrait::side, Portrait::side,
                                                  "portrait"};
// A character's whole sprite sheet: its five rows of frames fill 128x120.
inline constexpr ImportLimits characterSheetImportLimits{16, spriteSheetSize, spriteSheetSize, spriteSheetSize,
                                                        spriteSheetFramesHeight, "sheet"};
// One frame of a character.
inline constexpr ImportLimits characterFrameImportLimits{16, CharacterSprite::frameWidth, CharacterSprite::frameHeight,
                                                        CharacterSprite::frameWidth, CharacterSprite::frameHeight,
                                                        "frame"};
