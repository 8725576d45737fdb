#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/indexed_image.h"

class CharacterSpriteSet;

// The tiles a sprite sheet gives an entry of the Characters page. The game builds the
// pictures of a set from shared tiles, so one tile shows in several pictures of the
// sheet: where those copies disagree, the copy that differs from the stored tile is the
// edit and wins. Where two copies changed the tile differently, the sheet asks for more
// tiles than the game shares; the first changed copy (lowest picture) is taken and the
// pictures are named.
struct SheetTiles {
    // Tile k's 64 pixels at 64k; a tile no picture shows keeps what it held.
    std::vector<uint8_t> tilePixels;
    // Which tiles the sheet changed.
    std::vector<bool> taken;
    // Each group of frames that show one tile and changed it differently, frames in
    // ascending order, every group once.
    std::vector<std::vector<int>> conflicts;

    bool agrees() const { return conflicts.empty(); }
};

SheetTiles readSheetTiles(const CharacterSpriteSet& set, int entry, const IndexedImage& sheet);

// "Frames 5 and 30 show one tile of the game but were changed differently ...".
std::string sheetConflictMessage(const std::vector<std::vector<int>>& conflicts);
