#include "rom/backgrounds/battle_background_set.h"

#include <algorithm>

#include "rom/backgrounds/lzss.h"
#include "rom/rom_image.h"
#include "rom/snes_color.h"
#include "rom/tile_codec.h"

namespace {

constexpr uint8_t noGraphicsSet = 255;
// Sets 0, 1 and 2 of a record fill the tile area from these tiles on.
constexpr int setFirstTile[3] = {0, 128, 448};

// Reads count bytes at a ROM offset; what lies past the end of the file reads as zero.
std::vector<uint8_t> readZeroFilled(const RomImage& rom, int64_t romOffset, size_t count)
{
    std::vector<uint8_t> bytes(count, 0);
    if (romOffset >= 0 && romOffset <= int64_t(UINT32_MAX))
        rom.readAt(uint32_t(romOffset), bytes.data(), count);
    return bytes;
}

} // namespace

const std::vector<uint8_t>& BattleBackgroundSet::expandedBlock(const RomImage& rom, int64_t romOffset)
{
    for (const ExpandedBlock& known : expanded_)
        if (known.romOffset == romOffset)
            return known.bytes;
    const std::vector<uint8_t> block = readZeroFilled(rom, romOffset, 2 + lzssMaxData);
    ExpandedBlock& added = expanded_.emplace_back();
    added.romOffset = romOffset;
    added.bytes.assign(setBufferSize, 0);
    decompressLzss(block.data(), block.size(), added.bytes.data(), added.bytes.size());
    return added.bytes;
}

void BattleBackgroundSet::load(const RomImage& rom)
{
    const std::vector<uint8_t> paletteBytes = readZeroFilled(rom, paletteOffset, size_t(paletteColours) * 2);
    snesWordsToRgb(paletteBytes.data(), size_t(paletteColours), paletteTable.data());

    // The graphics-set and tile-map bytes (0-3) alone decide a picture's pixels; the
    // palette byte (5) only its colours. A background whose first four bytes repeat an
    // earlier one's takes that one's tile map and pixels instead of decoding them again.
    std::vector<uint8_t> records = readZeroFilled(rom, recordOffset, 6 * size_t(count));
    expanded_.clear();
    for (int k = 0; k < count; ++k) {
        BattleBackground& background = backgrounds[size_t(k)];
        const uint8_t* record = records.data() + 6 * size_t(k);
        background.paletteNumber = record[5] & 0x7F;
        int same = 0;
        while (same < k && !std::equal(record, record + 4, records.data() + 6 * size_t(same)))
            ++same;
        if (same == k) {
            loadGraphics(rom, background, record);
            loadTileMap(rom, background, record[3]);
            decode(background, nullptr);
        } else {
            background.tiles.clear();
            background.tiles.shrink_to_fit();
            background.cells = backgrounds[size_t(same)].cells;
            decode(background, &backgrounds[size_t(same)].image);
        }
    }
    expanded_.clear();
}

void BattleBackgroundSet::loadGraphics(const RomImage& rom, BattleBackground& background, const uint8_t* record)
{
    background.tiles.assign(size_t(BattleBackground::tileAreaTiles) * 32, 0);
    for (int set = 0; set < 3; ++set) {
        const uint8_t setByte = record[set];
        if (setByte == noGraphicsSet)
            continue;
        const std::vector<uint8_t> pointer = readZeroFilled(rom, graphicsPointerOffset + 3 * uint32_t(setByte & 0x7F), 3);
        const int bank = pointer[2];
        // A CPU address in the banks from 0xC0 on; anything below names no ROM byte.
        const int64_t setOffset = int64_t(bank - 0xC0) * 65536 + pointer[1] * 256 + pointer[0];
        const int tileCount = (setByte & 0x80) ? 256 : 128;
        std::vector<uint8_t> plain;
        const std::vector<uint8_t>* data = &plain;
        if (bank >= firstCompressedBank)
            data = &expandedBlock(rom, setOffset);
        else
            plain = readZeroFilled(rom, setOffset, size_t(tileCount) * 32);
        // A 256-tile third set would run past the tile area; it stops at its end.
        const int lastTile = std::min(setFirstTile[set] + tileCount, BattleBackground::tileAreaTiles);
        if (lastTile > setFirstTile[set])
            std::copy_n(data->begin(), 32 * (lastTile - setFirstTile[set]), background.tiles.begin() + 32 * setFirstTile[set]);
    }
}

void BattleBackgroundSet::loadTileMap(const RomImage& rom, BattleBackground& background, uint8_t mapByte)
{
    const std::vector<uint8_t> pointer = readZeroFilled(rom, tileMapPointerOffset + 2 * uint32_t(mapByte & 0x7F), 2);
    const std::vector<uint8_t>& map = expandedBlock(rom, tileMapBase + uint32_t(pointer[0] | pointer[1] << 8));
    for (size_t n = 0; n < background.cells.size(); ++n)
        background.cells[n] = BackgroundCell::fromEntry(map[2 * n], map[2 * n + 1]);
}

void BattleBackgroundSet::decode(BattleBackground& background, const IndexedImage* samePixels)
{
    IndexedImage& image = background.image;
    if (samePixels) {
        // Copied whole, so not cleared first; the colours below are this one's own.
        image.width = samePixels->width;
        image.height = samePixels->height;
        image.pixels = samePixels->pixels;
        image.colorCount = 0;
    } else {
        image.Create(BattleBackground::width, BattleBackground::height);
    }
    for (int i = 0; i < BattleBackground::colours; ++i)
        image.SetPaletteEntry(uint8_t(i), paletteTable[size_t(background.paletteNumber * BattleBackground::colours + i)]);
    if (samePixels)
        return;
    for (int row = 1; row <= 17; ++row) {
        for (int column = 8; column <= 23; ++column) {
            const BackgroundCell& cell = background.cell(column, row);
            uint8_t tile[64];
            decodeTile(background.tiles.data() + 32 * cell.tile, tile, 16);
            if (cell.flipX)
                mirrorTileHorizontal(tile);
            if (cell.flipY)
                mirrorTileVertical(tile);
            for (uint8_t& pixel : tile)
                pixel = uint8_t(pixel + cell.colorOffset);
            image.PutTile(tile, column, row);
        }
    }
    background.tiles.clear();
    background.tiles.shrink_to_fit();
}
