/*
 * Estimates the memory an undo snapshot adds beyond what it shares with the previous one.
 */
#include "rom/monsters/monster_snapshot.h"

size_t MonsterSnapshot::ownBytes(const MonsterSnapshot* previous) const
{
    // The snapshot and its slot handles always count; each part below counts only when previous is
    // null or does not share it.
    size_t bytes = sizeof(*this) + slots.size() * sizeof(slots[0]);
    for (size_t s = 0; s < slots.size(); ++s) {
        // A slot past the previous snapshot's slot count has nothing to share.
        if (!previous || s >= previous->slots.size() || !previous->slots[s].sharedWith(slots[s]))
            bytes += sizeof(GraphicsSlot) + slots[s]->data.capacity();
    }
    if (!previous || !previous->records.sharedWith(records))
        bytes += records->size() * sizeof(Record);
    if (!previous || !previous->smallMolds.sharedWith(smallMolds))
        bytes += smallMolds->size() * sizeof(MonsterSet::SmallMold);
    if (!previous || !previous->largeMolds.sharedWith(largeMolds))
        bytes += largeMolds->size() * sizeof(MonsterSet::LargeMold);
    if (!previous || !previous->palettes.sharedWith(palettes))
        bytes += sizeof(Palette);
    return bytes;
}
