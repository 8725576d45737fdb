#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rom/backgrounds/battle_background.h"
#include "image/rgb_color.h"

class RomImage;

// The 55 battle backgrounds, read once per run. Only the 128x136 middle of each
// picture (tile columns 8-23, rows 1-17) is decoded: only it is ever shown.
class BattleBackgroundSet {
public:
    static constexpr int count = 55;
    static constexpr uint32_t recordOffset = 0x270000;
    static constexpr uint32_t paletteOffset = 0x270150;
    static constexpr int paletteColours = 6144; // 128 palettes of 48
    static constexpr uint32_t graphicsPointerOffset = 0x271650;
    static constexpr uint32_t tileMapPointerOffset = 0x271848;
    static constexpr uint32_t tileMapBase = 0x270000;
    // Graphics sets in this bank and above are LZSS-compressed; below it they are plain.
    static constexpr int firstCompressedBank = 231;
    static constexpr int setBufferSize = 8192;

    std::array<BattleBackground, count> backgrounds;
    std::vector<RgbColor> paletteTable = std::vector<RgbColor>(paletteColours);

    // Decodes all 55 from the ROM; bytes past the end of a short file read as zero.
    void load(const RomImage& rom);

private:
    // An LZSS block expanded into a zeroed buffer of setBufferSize: graphics sets and
    // tile maps named by several records are expanded once per load.
    struct ExpandedBlock {
        int64_t romOffset = 0;
        std::vector<uint8_t> bytes;
    };
    const std::vector<uint8_t>& expandedBlock(const RomImage& rom, int64_t romOffset);
    void loadGraphics(const RomImage& rom, BattleBackground& background, const uint8_t* record);
    void loadTileMap(const RomImage& rom, BattleBackground& background, uint8_t mapByte);
    // Builds the picture from the tile area and the cells, or takes the pixels of an
    // earlier picture built from the same ones.
    void decode(BattleBackground& background, const IndexedImage* samePixels);

    std::vector<ExpandedBlock> expanded_; // during a load

};
