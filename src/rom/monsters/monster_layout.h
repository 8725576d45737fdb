#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class RomImage;

// Where the game reads monster graphics and molds from, as its own code says. The game
// as sold keeps graphics at E9/7000 and molds in bank D2; an expanded ROM moves the
// graphics to F2/0000 and the molds into bank F1, with more room for both, and its code
// is patched to match. Records (D2/7000) and palettes (D2/7820) stay where they are.
// Offsets are ROM offsets (HiROM address - 0xC00000).
struct MonsterLayout {
    enum class Kind {
        Vanilla,  // the code names E9/7000 and bank D2
        Expanded, // the code names F2/0000 and bank F1
        Assumed,  // the code could not be read: a 4 MiB image is taken as expanded
    };
    enum class GameVersion { Unknown, V1_0, V1_1 };

    Kind kind = Kind::Assumed;
    GameVersion version = GameVersion::Unknown;
    uint32_t graphicsOffset = 0;
    // Room for graphics from the base.
    uint32_t graphicsCapacity = 0;
    // What a load reads from the base: every start a record's 15-bit pointer can name
    // and the largest picture behind it.
    uint32_t graphicsReadSize = 0;
    // The two start words (small molds, large molds), then the molds up to lastMoldOffset.
    uint32_t moldStartsOffset = 0;
    uint32_t lastMoldOffset = 0;

    constexpr uint32_t moldBank() const { return moldStartsOffset & 0xFF0000u; }
    constexpr uint32_t firstMoldOffset() const { return moldStartsOffset + 4; }
    constexpr uint32_t moldCapacity() const { return lastMoldOffset + 1 - firstMoldOffset(); }
    // The last ROM byte any of the areas above takes, plus one.
    constexpr uint32_t end() const
    {
        return graphicsOffset + graphicsReadSize > lastMoldOffset + 1 ? graphicsOffset + graphicsReadSize
                                                                       : lastMoldOffset + 1;
    }

    // The game as sold: graphics at E9/7000 up to natural magic's data at EC/E3C0; molds
    // at D2/A820 up to the item names at D2/B300.
    static constexpr MonsterLayout vanilla(GameVersion version = GameVersion::Unknown)
    {
        return {Kind::Vanilla, version, 0x297000, 0x373C0, 0x42000, 0x12A820, 0x12B2FF};
    }
    // Expanded: graphics at F2/0000, molds at F1/A820.
    static constexpr MonsterLayout expanded(GameVersion version = GameVersion::Unknown)
    {
        return {Kind::Expanded, version, 0x320000, 0x473C0, 0x49000, 0x31A820, 0x31BC23};
    }
};

// Where the image's code names the graphics base and the mold bank: the base routine
// in bank C1 (its operands low, middle and bank at +4, +10 and +16) and the battle mold
// loader's four long reads (bank bytes at +3 of each), each found exactly once, both
// start-word reads naming one bank. ROM offsets.
struct MonsterLayoutCode {
    uint32_t baseRoutine = 0;
    uint32_t smallStartRead = 0;
    uint32_t largeStartRead = 0;
    // The HiROM address the base routine adds, and the bank the mold reads name.
    uint32_t graphicsAddress = 0;
    uint8_t moldBank = 0;

    // The four bank bytes of the mold loader's long reads.
    std::array<uint32_t, 4> moldBankBytes() const;
};

// The code above, or nothing (with `why`) when a part is missing or found twice.
std::optional<MonsterLayoutCode> findMonsterLayoutCode(const RomImage& rom, std::string* why = nullptr);
// The version a base routine's place tells.
MonsterLayout::GameVersion gameVersionAt(uint32_t baseRoutine);

// The layout the image's code names. The graphics base routine in bank C1 and the
// battle mold loader's four long operands must each be found exactly once; a code
// that names E9/7000 with molds in D2 is Vanilla, F2/0000 with F1 Expanded, anything
// else (or code not found) Assumed, with the expanded places and `why` set.
MonsterLayout detectMonsterLayout(const RomImage& rom, std::string* why = nullptr);

// "vanilla", "expanded", "assumed"; "1.0", "1.1", "unknown".
const char* layoutKindName(MonsterLayout::Kind kind);
const char* gameVersionName(MonsterLayout::GameVersion version);
