#pragma once

#include <memory>
#include <vector>

#include "rom/monster_set.h"

// One state of the monster set as the history keeps it: the stored slots, every
// entry's record, the molds and the palette table. Pictures are not kept: they are
// decoded from the slots again on restore. Parts equal to the previous state's are
// shared with it.
struct MonsterHistoryState {
    struct Record {
        uint16_t slotIndex = 0;
        int paletteIndex = 0;
        uint8_t colourCount = 16;
        int moldIndex = 0;
        bool isLarge = false;
        friend bool operator==(const Record&, const Record&) = default;
    };
    using Palette = std::array<RgbColor, MonsterSet::paletteTableSize>;

    std::vector<std::shared_ptr<const GraphicsSlot>> slots; // the slots in the set
    std::shared_ptr<const std::vector<Record>> records;
    std::shared_ptr<const std::vector<MonsterSet::SmallMold>> smallMolds;
    std::shared_ptr<const std::vector<MonsterSet::LargeMold>> largeMolds;
    std::shared_ptr<const Palette> palettes;
    int focus = 0;

    static MonsterHistoryState capture(const MonsterSet& set, const MonsterHistoryState* previous, int focus);
    // Puts the state back into the set and decodes every picture from it.
    void restoreInto(MonsterSet& set) const;
    // Whether both states hold the same data (parts are shared exactly when equal).
    bool sameAs(const MonsterHistoryState& other) const;
    // Bytes this state holds that the previous one does not share.
    size_t ownBytes(const MonsterHistoryState* previous) const;
};
