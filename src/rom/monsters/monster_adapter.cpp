#include "rom/monsters/monster_adapter.h"

#include "rom/monsters/monster_save_sequence.h"

bool MonsterAdapter::takePicture(int entry, const IndexedImage& picture)
{
    MonsterGraphic& graphic = set_.graphic(entry);
    if (!graphic.importImage(picture))
        return false;
    set_.followSlot(graphic.slotIndex);
    return true;
}

void MonsterAdapter::storeColour(int entry, int index, RgbColor colour)
{
    MonsterGraphic& graphic = set_.graphic(entry);
    set_.palettes(graphic.paletteIndex, index) = colour;
    // Selecting the entry's own palette again applies the table to the picture.
    graphic.setPaletteIndex(graphic.paletteIndex);
}

OperationResult MonsterAdapter::save(int shownEntry, RomImage& rom)
{
    return saveMonsterSetToRom(set_, shownEntry, rom);
}
