#include "support/character_rom_data.h"

#include <random>

#include "support/rom_builder.h"

namespace {

// The tiles of each set as the game's pointers space them.
constexpr std::array<int, CharacterRomData::sets> setTiles = {
    181, 181, 181, 181, 181, 181, 181, 181, 181, 181, 181, 181, 181, 181, 181, 181, 171, 171, 171, 171, 171, 171, 55,
    55,  55,  55,  56,  56,  56,  46,  46,  46,  46,  46,  46,  46,  46,  46,  46,  46,  46,  46,  46,  46,  46,  46,
    46,  46,  46,  40,  40,  40,  40,  40,  40,  40,  40,  40,  40,  40,  40,  40,  40,  11,  10,  6,   6,   6,   6,
    6,   6,   6,   6,   6,   6,   6,   6,   6,   6,   6,   6,   6,   6,   6,   6,   6,   6,   5,   5,   5,   5,   5,
    5,   5,   5,   5,   5,   5,   5,   5,   5,   5,   9,   9,   9,   9,   9,   9,   9,   9,   9,   17,  17,  17,  17,
    17,  4,   4,   4,   4,   16,  4,   4,   4,   4,   4,   4,   4,   4,   4,   4,   4,   4,   16,  16,  4,   4,   4,
    4,   4,   4,   4,   4,   16,  4,   4,   4,   4,   16,  16,  4,   4,   8,   16,  16,  16,  16,  16,  4,   4,   4,
    4,   8,   8,   8,
};

// The game-like poses 0-24: the walk's heads and bodies in tiles of their own, the feet
// shared by alternate steps; the poses after it in tiles 40-135.
uint16_t layoutTileOfWalk(size_t entry)
{
    const size_t pose = entry / 6;
    const size_t cell = entry % 6;
    if (pose == 0) // standing: the first six tiles, so a 6-tile object shows it
        return uint16_t(cell);
    if (pose < 9) // head and body tiles 6-37; the feet of pose 0 or tiles 38-39
        return uint16_t(cell < 4 ? 6 + 4 * (pose - 1) + cell : (pose % 2 ? 38 : 4) + cell - 4);
    return uint16_t(entry - 14);
}

// Poses 0-39 as the tests have always had them: entry i shows tile i mod 150.
// Poses 40-57: tiles a character owns past the first 150.
uint16_t layoutTile(size_t entry)
{
    if (entry < 240)
        return uint16_t(entry % 150);
    if (entry < 276)
        return uint16_t(100 + (entry - 240)); // poses 40-45: tiles 100-135
    if (entry < 288)
        return uint16_t(171 + (entry - 276) % 10); // riding: tiles 171-180
    if (entry < 300)
        return uint16_t(140 + (entry - 288)); // poses 48-49
    return uint16_t(40 + (entry - 300)); // the objects' frames and the rest: tiles past 40
}

} // namespace

CharacterRomData CharacterRomData::make(unsigned seed)
{
    CharacterRomData data;
    std::mt19937 random(seed);
    for (size_t i = 0; i < data.frameLayout.size(); ++i)
        data.frameLayout[i] = uint16_t(32 * layoutTile(i));
    for (auto& palette : data.palettes)
        for (RgbColor& colour : palette)
            colour = RgbColor(uint8_t((random() % 32) * 8), uint8_t((random() % 32) * 8), uint8_t((random() % 32) * 8));
    int32_t offset = 0;
    for (int s = 0; s < sets; ++s) {
        data.tileCount[size_t(s)] = setTiles[size_t(s)];
        data.graphicsOffset[size_t(s)] = offset;
        offset += 32 * setTiles[size_t(s)];
        std::vector<uint8_t> pixels(size_t(s < characters ? tiles : setTiles[size_t(s)]) * 64);
        for (uint8_t& p : pixels)
            p = uint8_t(random() % 16);
        data.tilePixels.push_back(std::move(pixels));
    }
    for (int c = 0; c < characters; ++c)
        data.paletteChoice[size_t(c)] = uint8_t(c % 9);
    // A character's pool runs on into the next set: those tiles are the next set's.
    for (int c = 0; c < characters; ++c)
        for (int t = setTiles[size_t(c)]; t < tiles; ++t)
            for (int i = 0; i < 64; ++i)
                data.tilePixels[size_t(c)][size_t(64 * t + i)] =
                    data.tilePixels[size_t(c + 1)][size_t(64 * (t - setTiles[size_t(c)]) + i)];
    data.vehiclePixels.resize(size_t(vehicleTiles) * 64);
    for (uint8_t& p : data.vehiclePixels)
        p = uint8_t(random() % 16);
    return data;
}

void CharacterRomData::gameLikePoses()
{
    for (size_t entry = 0; entry < 240; ++entry) {
        const size_t cell = entry % 6;
        // Frames 25-39: their tops show the tiles of frames 0-14 again, their feet tiles 136-149.
        const uint16_t tile = entry < 150 ? layoutTileOfWalk(entry)
                              : cell < 4  ? layoutTileOfWalk(entry - 150)
                                          : uint16_t(136 + (entry - 150) % 14);
        frameLayout[entry] = uint16_t(32 * tile);
    }
}

void CharacterRomData::placeInto(RomBuilder& rom) const
{
    for (size_t i = 0; i < frameLayout.size(); ++i)
        rom.putWord(0x00CE3A + uint32_t(2 * i), frameLayout[i]);
    for (size_t p = 0; p < palettes.size(); ++p) {
        for (size_t c = 0; c < 16; ++c) {
            rom.putSnesColor(0x268000 + uint32_t(32 * p + 2 * c), palettes[p][c]);
            if (p < 6)
                rom.putSnesColor(0x2D6300 + uint32_t(32 * p + 2 * c), palettes[p][c]);
        }
    }
    for (int c = 0; c < characters; ++c)
        rom.putByte(0x02CE2B + uint32_t(c), paletteChoice[size_t(c)]);
    for (int s = 0; s < sets; ++s) {
        const uint32_t address = 0xD50000u + uint32_t(graphicsOffset[size_t(s)]);
        rom.putWord(0x00D0F2 + uint32_t(2 * s), uint16_t(address & 0xFFFF));
        // The bank, then the copy size the game keeps beside it.
        rom.putByte(0x00D23C + uint32_t(2 * s), uint8_t(address >> 16));
        rom.putByte(0x00D23C + uint32_t(2 * s + 1), 0x20);
        for (int t = 0; t < tileCount[size_t(s)]; ++t)
            rom.putTile(0x150000 + uint32_t(graphicsOffset[size_t(s)] + 32 * t), tilePixels[size_t(s)].data() + 64 * t, 16);
    }
    for (int t = 0; t < vehicleTiles; ++t)
        rom.putTile(0x183000 + uint32_t(32 * t), vehiclePixels.data() + 64 * t, 16);
}

uint8_t CharacterRomData::framePixel(int character, int frame, int x, int y) const
{
    const int offset = frameLayout[size_t(6 * frame + 2 * (y / 8) + x / 8)];
    return tilePixels[size_t(character)][size_t(2 * offset + 8 * (y % 8) + x % 8)];
}
