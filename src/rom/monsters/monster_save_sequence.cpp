#include "rom/monsters/monster_save_sequence.h"

#include "rom/monsters/monster_set.h"

OperationResult writeMonsterSetToRom(MonsterSet& set, int shownEntry, RomImage& rom)
{
    // Compaction drops slots and molds and renumbers what stays. It runs on a copy, so
    // a refused save (no room, too much mold data) leaves the live set exactly as it
    // was: its free space, its slots and the molds its pictures decode with. The copy
    // holds no pictures, as compaction and the save use only slots, molds and records;
    // the shown one is the page's own.
    MonsterSet& layout = set.layoutCopy();
    if (shownEntry >= 0 && shownEntry < MonsterSet::entryCount) {
        // The shown picture as the page holds it (its slot normally holds it already).
        MonsterGraphic& shown = layout.graphic(shownEntry);
        const IndexedImage& live = set.graphic(shownEntry).image;
        shown.image.width = live.width;
        shown.image.height = live.height;
        shown.image.colorCount = live.colorCount;
        shown.image.pixels = live.pixels;
        shown.image.palette = live.palette;
        const GraphicsSlot stored = layout.slots[shown.slotIndex];
        shown.encode();
        // Entries sharing the slot take its mold, size and depth for their records.
        if (!(layout.slots[shown.slotIndex] == stored))
            layout.followSlot(shown.slotIndex);
    }
    layout.compact();
    return layout.saveToRom(rom);
}

OperationResult saveMonsterSetToRom(MonsterSet& set, int shownEntry, RomImage& rom)
{
    OperationResult result = writeMonsterSetToRom(set, shownEntry, rom);
    if (!result.ok)
        return result;
    // Written: the live set takes the saved state, numbered as the next open will.
    if (!set.load(rom))
        return OperationResult::failure("Error loading ROM");
    return result;
}
