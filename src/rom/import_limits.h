#pragma once

#include "rom/portrait.h"
#include "rom/sprite_sheet.h"

// The largest picture a kind of game graphic takes in by import, and how many colours
// it may have. The editor's import dialog and the command-line import refuse the same
// files with the same message because both read these.
struct ImportLimits {
    int maxColours = 16;
    int maxWidth = 0;
    int maxHeight = 0;
};

// A monster or esper: up to 128x128 (larger than 64 in either direction is stored large).
inline constexpr ImportLimits monsterImportLimits{16, 128, 128};
inline constexpr ImportLimits portraitImportLimits{16, Portrait::side, Portrait::side};
// A character's whole sprite sheet.
inline constexpr ImportLimits characterSheetImportLimits{16, spriteSheetSize, spriteSheetSize};
