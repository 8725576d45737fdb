/*
 * Keeps a monster set's stored slots, entry records, molds and palette table as one undo snapshot,
 * rebuilding its pictures on restore. capture builds each part and, given the previous snapshot,
 * reuses that snapshot's part when nothing in it changed. restoreInto writes every part back and
 * then decodes. sameAs and ownBytes compare the parts' pointers, so they rely on capture sharing
 * each part that is equal.
 */
#include "pages/monster_history_state.h"

#include "pages/shared_part.h"

namespace {

// Every field counts, inUse and the raw data included, so a slot that differs in any of them gets
// its own copy.
bool sameSlot(const GraphicsSlot& a, const GraphicsSlot& b)
{
    return a.colourCount == b.colourCount && a.moldIndex == b.moldIndex && a.isLarge == b.isLarge &&
           a.size == b.size && a.romPointer == b.romPointer && a.inUse == b.inUse && a.data == b.data;
}

} // namespace

MonsterHistoryState MonsterHistoryState::capture(const MonsterSet& set, const MonsterHistoryState* previous, int focus)
{
    MonsterHistoryState state;
    state.focus = focus;
    state.slots.reserve(size_t(set.slotCount()));
    for (int s = 0; s < set.slotCount(); ++s) {
        const GraphicsSlot& slot = set.slots[size_t(s)];
        // Slots are matched by position only: a slot that moved to another index is copied again
        // even if its contents are unchanged.
        const bool shared = previous && size_t(s) < previous->slots.size() && sameSlot(*previous->slots[size_t(s)], slot);
        state.slots.push_back(shared ? previous->slots[size_t(s)] : std::make_shared<const GraphicsSlot>(slot));
    }
    // Only the five fields the history needs are kept from each entry. The decoded picture is left
    // out and is rebuilt by restoreInto.
    std::vector<Record> records;
    records.reserve(MonsterSet::entryCount);
    for (const MonsterGraphic& entry : set.graphics)
        records.push_back({entry.slotIndex, entry.paletteIndex, entry.colourCount, entry.moldIndex, entry.isLarge});
    state.records = shareOrCopy(records, previous ? &previous->records : nullptr);
    state.smallMolds = shareOrCopy(set.smallMolds, previous ? &previous->smallMolds : nullptr);
    state.largeMolds = shareOrCopy(set.largeMolds, previous ? &previous->largeMolds : nullptr);
    state.palettes = shareOrCopy(set.paletteTable, previous ? &previous->palettes : nullptr);
    return state;
}

void MonsterHistoryState::restoreInto(MonsterSet& set) const
{
    for (size_t s = 0; s < slots.size(); ++s)
        set.slots[s] = *slots[s];
    // The count comes from the snapshot, so a restore also undoes slots added or dropped since
    // then.
    set.slotsUsed = int(slots.size());
    set.smallMolds = *smallMolds;
    set.largeMolds = *largeMolds;
    set.paletteTable = *palettes;
    for (size_t e = 0; e < records->size(); ++e) {
        MonsterGraphic& entry = set.graphics[e];
        const Record& record = (*records)[e];
        entry.slotIndex = record.slotIndex;
        entry.paletteIndex = record.paletteIndex;
        entry.colourCount = record.colourCount;
        entry.moldIndex = record.moldIndex;
        entry.isLarge = record.isLarge;
    }
    // Must come last, because decoding reads the slots, molds, palettes and entry fields written
    // above.
    set.decodeAll();
}

bool MonsterHistoryState::sameAs(const MonsterHistoryState& other) const
{
    return slots == other.slots && records == other.records && smallMolds == other.smallMolds &&
           largeMolds == other.largeMolds && palettes == other.palettes;
}

size_t MonsterHistoryState::ownBytes(const MonsterHistoryState* previous) const
{
    // Always counts the snapshot itself and its pointer array. Each slot is then counted only when
    // its pointer differs from the previous snapshot's at the same index. For example, with three
    // slots of which two are shared, only one slot's size and data capacity are added.
    size_t bytes = sizeof(*this) + slots.size() * sizeof(slots[0]);
    for (size_t s = 0; s < slots.size(); ++s) {
        if (!previous || s >= previous->slots.size() || previous->slots[s] != slots[s])
            bytes += sizeof(GraphicsSlot) + slots[s]->data.capacity();
    }
    if (!previous || previous->records != records)
        bytes += records->size() * sizeof(Record);
    if (!previous || previous->smallMolds != smallMolds)
        bytes += smallMolds->size() * sizeof(MonsterSet::SmallMold);
    if (!previous || previous->largeMolds != largeMolds)
        bytes += largeMolds->size() * sizeof(MonsterSet::LargeMold);
    // The palette table is counted whole whenever it is not shared, even if only one colour
    // changed.
    if (!previous || previous->palettes != palettes)
        bytes += sizeof(Palette);
    return bytes;
}
