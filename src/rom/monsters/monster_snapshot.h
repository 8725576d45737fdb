#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/rgb_color.h"
#include "rom/monsters/graphics_slot.h"
#include "rom/monsters/monster_set.h"
#include "rom/shared_part.h"

// The monster set as an undo step keeps it: the stored slots, every entry's record,
// the molds and the palette table, each part shared with the previous snapshot when
// it did not change (see MonsterSet::snapshot). Pictures are not kept: they are
// decoded from the slots when asked for.
struct MonsterSnapshot {
    // The fields of an entry that edits change (mold, size and depth are its slot's).
    struct Record {
        uint16_t slotIndex = 0;
        int paletteIndex = 0;
        friend bool operator==(const Record&, const Record&) = default;
    };
    using Palette = std::array<RgbColor, MonsterSet::paletteTableSize>;

    std::vector<SharedPart<GraphicsSlot>> slots; // the slots in the set
    SharedPart<std::vector<Record>> records;
    SharedPart<std::vector<MonsterSet::SmallMold>> smallMolds;
    SharedPart<std::vector<MonsterSet::LargeMold>> largeMolds;
    SharedPart<Palette> palettes;

    friend bool operator==(const MonsterSnapshot&, const MonsterSnapshot&) = default;

    // Bytes this snapshot holds that the previous one does not share.
    size_t ownBytes(const MonsterSnapshot* previous) const;
};
