#include "rom/monsters/monster_save_sequence.h"

#include "rom/monsters/monster_set.h"

OperationResult writeMonsterSetToRom(MonsterSet& set, RomImage& rom)
{
    // Compaction drops slots and molds and renumbers what stays. It runs on a copy, so
    // a refused save (no room, too much mold data) leaves the live set exactly as it
    // was: its free space, its slots and the molds its pictures decode with. The copy
    // holds no pictures, as compaction and the save use only slots, molds and records.
    MonsterSet& layout = set.layoutCopy();
    layout.compact();
    return layout.saveToRom(rom);
}

OperationResult saveMonsterSetToRom(MonsterSet& set, RomImage& rom)
{
    OperationResult result = writeMonsterSetToRom(set, rom);
    if (!result.ok)
        return result;
    // Written: the live set takes the saved state, numbered as the next open will.
    if (!set.load(rom))
        return OperationResult::failure("Error loading ROM");
    return result;
}
