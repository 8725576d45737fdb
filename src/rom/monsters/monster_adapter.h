#pragma once

#include "image/indexed_image.h"
#include "rom/monsters/monster_set.h"
#include "rom/operation_result.h"

// What the editor's pages and the command line do to a monster or esper entry,
// written once: take a picture, store a colour of its palette, save the set.
class MonsterAdapter {
public:
    explicit MonsterAdapter(MonsterSet& set) : set_(set) {}

    // The picture into the entry, stored into its slot, so every entry showing that
    // slot shows it. False, nothing changed, for a picture larger than 128x128 or with
    // more than 16 colours.
    bool takePicture(int entry, const IndexedImage& picture);
    // Colour `index` of the entry's palette; every entry drawn with it shows it.
    void storeColour(int entry, int index, RgbColor colour);
    // The whole set into the image (see saveMonsterSetToRom).
    OperationResult save(RomImage& rom);

private:
    MonsterSet& set_;
};
