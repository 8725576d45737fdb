#pragma once

#include <cstdint>

// What entries may share, each kind of it keyed apart (see KindPictures::sharedKeys).
enum class SharedKind : uint64_t {
    MonsterEntry = 1,
    MonsterSlot,
    MonsterPalette,
    Portrait,
    PortraitPalette,
    FieldSet,
    FieldPalette,
    FieldTiles,
};

inline uint64_t sharedKey(SharedKind kind, uint64_t value)
{
    return uint64_t(kind) << 32 | value;
}
