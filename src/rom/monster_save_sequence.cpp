/*
 * Encodes the shown entry, then decodes, compacts and writes the whole set. It then reloads the
 * set from the ROM just written.
 */
#include "rom/monster_save_sequence.h"

#include "rom/monster_set.h"

OperationResult saveMonsterSetToRom(MonsterSet& set, int shownEntry, RomImage& rom)
{
    // A shownEntry outside the entries, such as -1, skips the encode.
    if (shownEntry >= 0 && shownEntry < MonsterSet::entryCount)
        set.graphic(shownEntry).encode();
    set.decodeAll();
    set.compact();
    OperationResult result = set.saveToRom(rom);
    if (!result.ok)
        return result;
    if (!set.load(rom))
        return OperationResult::failure("Error loading ROM");
    return result;
}
