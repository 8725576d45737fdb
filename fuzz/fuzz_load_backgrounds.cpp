// The battle backgrounds loaded from a ROM image whose records, graphics-set and
// tile-map pointers and compressed data the input chose, from the whole image or from
// one that ends inside the pointer tables; now and then through the backdrops, which
// load them and build every preview (a run of those costs ten plain loads, so they
// take two switches). Nothing may read or write outside the set's
// buffers or the image.
//
// In the template most backgrounds use no graphics set and all share one tiny
// compressed tile map, so a typical input decompresses little besides what its own
// records name. Input layout:
//   byte 0      bits 0-3 records to overwrite, bit 4 load from the short image,
//               bits 5-7 all set and byte 2 bit 7 set: go through the backdrops
//   byte 1      bits 0-3 graphics-set pointers to overwrite, bits 4-7 tile-map pointers
//   byte 2      bits 0-6 the backdrop applied (60 and up: a damaged stored number)
//   n x 7 bytes a background number and its six record bytes
//   g x 4 bytes a graphics-set number and its three pointer bytes
//   t x 3 bytes a tile-map number and its two pointer bytes
//   the rest    the area holding the template's compressed blocks and plain set
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rom/backgrounds/backdrops.h"
#include "rom/backgrounds/battle_background_set.h"
#include "template_rom.h"

namespace {

using Set = BattleBackgroundSet;

// Compressed graphics set 0, the shared tile map and plain graphics set 1 all lie in
// the area the rest of the input overwrites.
constexpr uint32_t dataOffset = 0x272000;
constexpr uint32_t compressedSetOffset = dataOffset;
constexpr uint32_t tileMapOffset = dataOffset + 0x400;
constexpr uint32_t plainSetOffset = dataOffset + 0x800;
constexpr size_t dataSize = 0x2000;
// Ends inside the tile-map pointers: every pointer and block behind it reads as zeros.
constexpr size_t shortSize = Set::tileMapPointerOffset + 0x40;

void putPointer(std::vector<uint8_t>& rom, int set, uint32_t romOffset)
{
    const uint32_t address = romOffset + 0xC00000;
    rom[Set::graphicsPointerOffset + 3 * size_t(set)] = uint8_t(address);
    rom[Set::graphicsPointerOffset + 3 * size_t(set) + 1] = uint8_t(address >> 8);
    rom[Set::graphicsPointerOffset + 3 * size_t(set) + 2] = uint8_t(address >> 16);
}

// A block of literals (groups of eight under an all-ones flag byte).
size_t putLiterals(std::vector<uint8_t>& rom, uint32_t at, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> block = {0, 0};
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 8 == 0)
            block.push_back(0xFF);
        block.push_back(bytes[i]);
    }
    block[0] = uint8_t(block.size());
    block[1] = uint8_t(block.size() >> 8);
    std::copy(block.begin(), block.end(), rom.begin() + at);
    return block.size();
}

std::vector<uint8_t> buildTemplate()
{
    std::vector<uint8_t> rom(4u * 1024u * 1024u, 0);
    rom[0x20] = 0xA2;
    for (int k = 0; k < Set::count; ++k) {
        uint8_t* record = rom.data() + Set::recordOffset + 6 * size_t(k);
        // Backgrounds 0-2 use the two sets, the others none.
        record[0] = k < 3 ? 0 : 0xFF;
        record[1] = k == 1 ? 1 : 0xFF;
        record[2] = k == 2 ? 0x81 : 0xFF;
        record[3] = 0;
        record[5] = uint8_t(k % 56);
    }
    for (size_t i = 0; i < size_t(Set::paletteColours) * 2; ++i)
        rom[Set::paletteOffset + i] = uint8_t(i * 5 & (i % 2 ? 0x7F : 0xFF));
    putPointer(rom, 0, compressedSetOffset);
    putPointer(rom, 1, plainSetOffset);

    // Set 0: 32 tiles of literals; set 1 (plain): 128 tiles.
    std::vector<uint8_t> tiles(32 * 32);
    for (size_t i = 0; i < tiles.size(); ++i)
        tiles[i] = uint8_t(i * 3 + i / 32);
    putLiterals(rom, compressedSetOffset, tiles);
    for (size_t i = 0; i < 128 * 32; ++i)
        rom[plainSetOffset + i] = uint8_t(i * 17 + 1);

    // The tile map: four entries as literals, then one copy of 34 bytes repeating them
    // (the rest of the 608 entries stay tile 0, each background decompresses it).
    rom[Set::tileMapPointerOffset] = uint8_t(tileMapOffset - Set::tileMapBase);
    rom[Set::tileMapPointerOffset + 1] = uint8_t((tileMapOffset - Set::tileMapBase) >> 8);
    const unsigned copy = (31u << 11) | 0x7DE;
    const std::vector<uint8_t> map = {0xFF, 1, 0x14, 2, 0x15, 3, 0x56, 4, 0x94, 0xFE, uint8_t(copy), uint8_t(copy >> 8)};
    rom[tileMapOffset] = uint8_t(map.size() + 2);
    rom[tileMapOffset + 1] = uint8_t((map.size() + 2) >> 8);
    std::copy(map.begin(), map.end(), rom.begin() + tileMapOffset + 2);
    return rom;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Set* backgrounds = new Set;
    static Backdrops* backdrops = new Backdrops;
    static TemplateRom& images = *new TemplateRom(buildTemplate(), shortSize);
    InputBytes input(data, size);

    const uint8_t choices = input.byte();
    const uint8_t pointerCounts = input.byte();
    const uint8_t backdrop = input.byte();
    for (int n = 0; n < (choices & 15) && input.left() > 0; ++n) {
        const int k = input.byte() % Set::count;
        images.writeFrom(input, Set::recordOffset + 6 * uint32_t(k), 6);
    }
    for (int n = 0; n < (pointerCounts & 15) && input.left() > 0; ++n) {
        const int set = input.byte() & 0x7F;
        images.writeFrom(input, Set::graphicsPointerOffset + 3 * uint32_t(set), 3);
    }
    for (int n = 0; n < (pointerCounts >> 4) && input.left() > 0; ++n) {
        const int map = input.byte() & 0x7F;
        images.writeFrom(input, Set::tileMapPointerOffset + 2 * uint32_t(map), 2);
    }
    images.writeFrom(input, dataOffset, dataSize);

    const RomImage& image = (choices & 0x10) ? images.shortWork() : images.work();
    if ((choices & 0xE0) == 0xE0 && (backdrop & 0x80)) {
        backdrops->backgroundsLoaded = false;
        backdrops->ApplyBackdrop(backdrop & 0x7F, image);
    } else {
        backgrounds->load(image);
    }

    images.restore();
    return 0;
}
