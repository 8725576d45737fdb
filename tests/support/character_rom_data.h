#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "image/rgb_color.h"

class RomBuilder;

// Known field sprite content for a synthetic ROM: the pose table (with tiles shown by
// several poses and tiles no pose shows), 32 palettes, each character's palette
// choice, and every one of the 165 sets and the vehicles placed as the game places
// them (characters 0-15 of 181 tiles, 16-21 of 171, then the NPCs, objects and
// special pictures at their sizes, the vehicles' 256 tiles at D8/3000), each with
// tiles of its own.
struct CharacterRomData {
    static constexpr int characters = 22;
    static constexpr int sets = 165;
    static constexpr int tiles = 181;
    static constexpr int vehicleTiles = 256;
    static constexpr int poses = 58;

    std::array<uint16_t, poses * 6> frameLayout{};
    std::array<std::array<RgbColor, 16>, 32> palettes{};
    std::array<uint8_t, characters> paletteChoice{};
    std::array<int32_t, sets> graphicsOffset{}; // inside the block at 0x150000
    std::array<int, sets> tileCount{};          // the gap to the next set
    // [set][64 * tile]: a character's 181 tiles (for 16-21 the last ten are the next
    // set's first ten, as the ROM holds them), every other set's own tiles.
    std::vector<std::vector<uint8_t>> tilePixels;
    std::vector<uint8_t> vehiclePixels; // 64 * 256

    // Entry i of poses 0-39 shows tile i mod 150: frames 25-39 show the tiles of
    // frames 0-14 again and tiles 150-180 appear in none of them. Poses 46-47 (riding)
    // use tiles 171-180, which 171-tile sets do not own; the others past 39 use tiles
    // past 40 (a set smaller than that shows none of them). Pixels and colours follow
    // from the seed.
    static CharacterRomData make(unsigned seed);

    // Poses as a game shares tiles: the walk (poses 0-8) in tiles 0-39, pose 0 in the
    // first six, each other pose's head and body in tiles of its own and the feet
    // shared by alternate steps; poses
    // 9-24 in tiles 40-135; poses 25-39 show the tops of poses 0-14 again with feet of
    // tiles 136-149. A 40-tile set then shows exactly poses 0-8.
    void gameLikePoses();

    // Places everything, including the second copy of palettes 0-5.
    void placeInto(RomBuilder& rom) const;

    // The decoded index of pixel (x, y) of frame f as the layout puts it together.
    uint8_t framePixel(int character, int frame, int x, int y) const;
};
