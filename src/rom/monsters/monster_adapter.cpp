/*
 * Hands the shared monster actions to the set: a picture into the entry's slot, a colour into its
 * palette, and the save.
 */
#include "rom/monsters/monster_adapter.h"

#include "rom/monsters/monster_save_sequence.h"

bool MonsterAdapter::takePicture(int entry, const IndexedImage& picture)
{
    return set_.graphic(entry).importImage(picture);
}

void MonsterAdapter::storeColour(int entry, int index, RgbColor colour)
{
    set_.palettes(set_.graphic(entry).paletteIndex, index) = colour;
}

OperationResult MonsterAdapter::save(RomImage& rom)
{
    return saveMonsterSetToRom(set_, rom);
}
