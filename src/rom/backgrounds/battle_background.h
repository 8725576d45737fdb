#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rom/backgrounds/background_cell.h"
#include "image/indexed_image.h"

// One of the game's battle backgrounds: a 256x152 picture of 48 colours built from a
// 32x19 tile map over an area of 576 tiles.
struct BattleBackground {
    static constexpr int width = 256;
    static constexpr int height = 152;
    static constexpr int columns = 32;
    static constexpr int rows = 19;
    static constexpr int tileAreaTiles = 576;
    static constexpr int colours = 48;

    IndexedImage image;
    int32_t paletteNumber = 0;
    // The tile area as the game stores it, 576 planar tiles of 32 bytes, while the
    // picture is built; empty otherwise. Only the tiles the shown cells name are ever
    // decoded, a third of the area or less.
    std::vector<uint8_t> tiles;
    std::array<BackgroundCell, columns * rows> cells{};

    const BackgroundCell& cell(int column, int row) const { return cells[size_t(row * columns + column)]; }
};
