// Every data set loaded from (and the editable ones saved into) a ROM image whose
// tables hold arbitrary bytes: records, mold starts and molds, the character frame
// layout and graphics addresses, palette choices, background records, pointer tables
// and compressed data. Nothing may read or write outside its tables, buffers or the
// image. The image lives in memory: one template is built once, the input overwrites
// its steering tables, and what the input and the saves changed is put back after
// each run, so an input costs the loads and saves and nothing else.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rom/backgrounds/battle_background_set.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/monsters/monster_save_sequence.h"
#include "rom/monsters/monster_layout.h"
#include "rom/monsters/monster_set.h"
#include "rom/portraits/portrait_set.h"
#include "rom/rom_image.h"

namespace {

// The synthetic ROMs carry no game code: they are read with the expanded layout.
constexpr MonsterLayout expandedLayout = MonsterLayout::expanded();

struct Area {
    uint32_t offset;
    uint32_t size;
};

// The tables whose values steer the loaders, filled from the input in this order.
constexpr Area steeringAreas[] = {
    {0x127000, 415 * 5},  // monster graphics records
    {0x31A820, 4},        // mold start words
    {0x31A824, 0x400},    // the first molds
    {0x00CE3A, 480},      // character frame layout
    {0x00D0F2, 44},       // character graphics addresses, low words
    {0x00D23C, 44},       // and bank bytes
    {0x02CE2B, 22},       // character palette choices
    {0x036F00, 21},       // portrait palette indices
    {0x270000, 55 * 6},   // battle background records
    {0x271650, 128 * 3},  // graphics-set pointers
    {0x271848, 128 * 2},  // tile-map pointers
    {0x272000, 0x800},    // compressed data the pointers may name
    {0x320000, 0x400},    // the first monster graphics
};

// Everything a save may write, besides the steering areas.
constexpr Area savedAreas[] = {
    {MonsterSet::recordsOffset, MonsterSet::entryCount * MonsterSet::recordSize},
    {MonsterSet::palettesOffset, MonsterSet::paletteTableSize * 2},
    {expandedLayout.moldStartsOffset, expandedLayout.lastMoldOffset + 1 - expandedLayout.moldStartsOffset},
    {expandedLayout.graphicsOffset, expandedLayout.graphicsCapacity},
    {PortraitSet::tilesOffset, PortraitSet::portraitCount * Portrait::blockSize},
    {PortraitSet::palettesOffset, PortraitSet::paletteCount * 32},
    {PortraitSet::paletteIndicesOffset, 21},
    {CharacterSpriteSet::paletteOffset, CharacterSpriteSet::paletteCount * 32},
    {CharacterSpriteSet::paletteCopyOffset, CharacterSpriteSet::copiedPalettes * 32},
    {CharacterSpriteSet::paletteIndexOffset, CharacterSpriteSet::characterCount},
    {CharacterSpriteSet::graphicsBlockOffset, CharacterSpriteSet::graphicsBlockSize},
};

constexpr uint32_t romSize = 4u * 1024u * 1024u;

const std::vector<uint8_t>& templateBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> rom(romSize, 0);
        rom[0x20] = 0xA2;
        return rom;
    }();
    return bytes;
}

void restore(RomImage& image, const Area& area)
{
    image.writeAt(area.offset, templateBytes().data() + area.offset, area.size);
}

void exercise(RomImage& image, size_t inputSize)
{
    static MonsterSet* monsters = new MonsterSet;
    static PortraitSet* portraits = new PortraitSet;
    static CharacterSpriteSet* characters = new CharacterSpriteSet;
    static BattleBackgroundSet* backgrounds = new BattleBackgroundSet;

    if (monsters->load(image)) {
        monsters->graphic(int(inputSize % MonsterSet::entryCount)).setPixel(3, 5, 1);
        monsters->graphic(0).newImage();
        saveMonsterSetToRom(*monsters, 0, image);
    }
    if (portraits->load(image)) {
        portraits->save(image);
        portraits->load(image);
    }
    if (characters->load(image)) {
        characters->setPixel(int(inputSize % 22), 0, 1, 1, 2);
        characters->flip(1, 0);
        characters->save(image);
        characters->load(image);
    }
    backgrounds->load(image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static RomImage* work = new RomImage(templateBytes(), false);
    size_t used = 0;
    for (const Area& area : steeringAreas) {
        const uint32_t count = uint32_t(std::min<size_t>(area.size, size - used));
        work->writeAt(area.offset, data + used, count);
        used += count;
    }
    // A short file is a case of its own: the last input byte, when left over, cuts it.
    if (used < size) {
        const size_t cut = size_t(data[size - 1]) * 0x8000 + 0x1000;
        const std::vector<uint8_t>& whole = work->fileBytes();
        RomImage shortImage(std::vector<uint8_t>(whole.begin(), whole.begin() + std::min(cut, whole.size())), false);
        exercise(shortImage, size);
    } else {
        exercise(*work, size);
    }
    for (const Area& area : steeringAreas)
        restore(*work, area);
    for (const Area& area : savedAreas)
        restore(*work, area);
    return 0;
}
