/*
 * Finds, in the ROM's code bank C1, the routine that adds the monster graphics base and the mold
 * loader's long reads, and turns their operands into a MonsterLayout. Each piece is found with a
 * byte pattern whose -1 entries match any byte, and it must match exactly once.
 * findMonsterLayoutCode gathers the places and operands. detectMonsterLayout compares them with
 * the vanilla and expanded layouts, or falls back to the expanded places marked Assumed, with a
 * reason. The base routine's offset also tells the game version.
 */
#include "rom/monsters/monster_layout.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "rom/rom_image.h"

namespace {

// A HiROM address less this base is a ROM offset: graphics offset 0x297000 is address 0xE97000,
// E9/7000.
constexpr uint32_t hiRomBase = 0xC00000;
// Bank C1 is read whole, all 0x10000 bytes of it, for every search below.
constexpr uint32_t codeBank = 0x010000; // bank C1
constexpr uint32_t bankSize = 0x10000;

// Where version 1.0 and 1.1 keep the graphics base routine.
constexpr uint32_t baseRoutine10 = 0x1210B;
// gameVersionAt matches these offsets exactly, so a base routine anywhere else gives Unknown.
constexpr uint32_t baseRoutine11 = 0x120FF;

// These are compared with the bank byte that both mold start reads name.
constexpr uint32_t vanillaMoldBank = 0xD2;
constexpr uint32_t expandedMoldBank = 0xF1;

// A byte pattern with wildcards (-1).
using Pattern = std::vector<int>;

// Adds to the pointer the graphics base BB:MMLL (operands at +4, +10, +16).
const Pattern basePattern = {0xA5, 0x64, 0x18, 0x69, -1,   0x85, 0x64, 0xA5, 0x65, 0x69,
                             -1,   0x85, 0x65, 0xA5, 0x66, 0x69, -1,   0x85, 0x66, 0x60};
// The mold loader's long reads: the two start words, each followed ten bytes on by the
// read of the mold data, all four in one bank (operand bank byte at +3).
const Pattern smallStartPattern = {0x6F, 0x20, 0xA8, -1};
const Pattern largeStartPattern = {0x6F, 0x22, 0xA8, -1};
const Pattern moldDataPattern = {0xBF, 0x00, 0x00, -1};
constexpr uint32_t moldDataDistance = 10;

// A pattern that would run past the buffer's end fails here instead of reading outside it.
bool matchesAt(const std::vector<uint8_t>& code, size_t at, const Pattern& pattern)
{
    if (at + pattern.size() > code.size())
        return false;
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] >= 0 && code[at + i] != uint8_t(pattern[i]))
            return false;
    return true;
}

// The one place in the bank the pattern matches; nothing when it matches nowhere or
// more than once.
std::optional<size_t> onlyMatch(const std::vector<uint8_t>& code, const Pattern& pattern)
{
    std::optional<size_t> found;
    // Every start is tried, overlapping ones included, so a match anywhere counts toward the
    // "exactly once" rule.
    for (size_t at = 0; at + pattern.size() <= code.size(); ++at) {
        if (!matchesAt(code, at, pattern))
            continue;
        // A second match names no single place, so the result is nothing.
        if (found)
            return std::nullopt;
        found = at;
    }
    return found;
}

// The bank byte both mold reads behind a start-word read name, when they agree with it.
std::optional<uint8_t> moldReadBank(const std::vector<uint8_t>& code, const Pattern& startPattern)
{
    const std::optional<size_t> start = onlyMatch(code, startPattern);
    // The mold data read must sit ten bytes after the start read: a start read at 0x200 needs the
    // mold read at 0x20A, whose bank bytes are at 0x203 and 0x20D.
    if (!start || !matchesAt(code, *start + moldDataDistance, moldDataPattern))
        return std::nullopt;
    const uint8_t bank = code[*start + 3];
    if (code[*start + moldDataDistance + 3] != bank)
        return std::nullopt;
    return bank;
}

// Starts from the expanded places and only relabels the kind, so the offsets stay the expanded
// ones.
MonsterLayout assumed(std::string* why, const std::string& reason, MonsterLayout::GameVersion version)
{
    MonsterLayout layout = MonsterLayout::expanded(version);
    layout.kind = MonsterLayout::Kind::Assumed;
    if (why)
        *why = reason;
    return layout;
}

} // namespace

std::array<uint32_t, 4> MonsterLayoutCode::moldBankBytes() const
{
    // ROM offsets of the bank bytes: a small start read at 0x10200 gives 0x10203 and 0x1020D.
    return {smallStartRead + 3, smallStartRead + moldDataDistance + 3, largeStartRead + 3,
            largeStartRead + moldDataDistance + 3};
}

MonsterLayout::GameVersion gameVersionAt(uint32_t baseRoutine)
{
    if (baseRoutine == baseRoutine10)
        return MonsterLayout::GameVersion::V1_0;
    if (baseRoutine == baseRoutine11)
        return MonsterLayout::GameVersion::V1_1;
    return MonsterLayout::GameVersion::Unknown;
}

std::optional<MonsterLayoutCode> findMonsterLayoutCode(const RomImage& rom, std::string* why)
{
    const auto missing = [why](const char* reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    std::vector<uint8_t> code(bankSize);
    if (!rom.readExact(codeBank, code.data(), code.size()))
        return missing("the game's code cannot be read");
    const std::optional<size_t> base = onlyMatch(code, basePattern);
    const std::optional<size_t> smallStart = onlyMatch(code, smallStartPattern);
    const std::optional<size_t> largeStart = onlyMatch(code, largeStartPattern);
    const std::optional<uint8_t> smallBank = moldReadBank(code, smallStartPattern);
    const std::optional<uint8_t> largeBank = moldReadBank(code, largeStartPattern);
    // The layout has one mold bank, so small and large mold reads naming different banks count as
    // not found.
    if (!base || !smallStart || !largeStart || !smallBank || !largeBank || *smallBank != *largeBank)
        return missing("the code that reads monster graphics and molds was not found once");
    MonsterLayoutCode found;
    found.baseRoutine = codeBank + uint32_t(*base);
    found.smallStartRead = codeBank + uint32_t(*smallStart);
    found.largeStartRead = codeBank + uint32_t(*largeStart);
    // The three operand bytes make bank:middle:low; operands 0x00 at +4, 0x70 at +10 and 0xE9 at
    // +16 give 0xE97000.
    found.graphicsAddress = uint32_t(code[*base + 16]) << 16 | uint32_t(code[*base + 10]) << 8 | code[*base + 4];
    found.moldBank = *smallBank;
    return found;
}

MonsterLayout detectMonsterLayout(const RomImage& rom, std::string* why)
{
    std::string missing;
    const std::optional<MonsterLayoutCode> code = findMonsterLayoutCode(rom, &missing);
    // Without the code pieces the layout is assumed, but the base routine alone may still tell the
    // version.
    if (!code) {
        // The version still shows where the base routine alone is where a version has it.
        std::vector<uint8_t> bank(bankSize);
        MonsterLayout::GameVersion version = MonsterLayout::GameVersion::Unknown;
        if (rom.readExact(codeBank, bank.data(), bank.size()))
            if (const std::optional<size_t> base = onlyMatch(bank, basePattern))
                version = gameVersionAt(codeBank + uint32_t(*base));
        return assumed(why, missing, version);
    }
    const MonsterLayout::GameVersion version = gameVersionAt(code->baseRoutine);
    // The comparison is in HiROM addresses: 0x297000 + 0xC00000 = 0xE97000, with molds in bank D2.
    if (code->graphicsAddress == MonsterLayout::vanilla().graphicsOffset + hiRomBase && code->moldBank == vanillaMoldBank)
        return MonsterLayout::vanilla(version);
    if (code->graphicsAddress == MonsterLayout::expanded().graphicsOffset + hiRomBase &&
        code->moldBank == expandedMoldBank)
        return MonsterLayout::expanded(version);
    // The longest text, "FF/FFFF with molds in bank FF", fits the 64 bytes.
    char place[64];
    std::snprintf(place, sizeof place, "%02X/%04X with molds in bank %02X", code->graphicsAddress >> 16,
                  code->graphicsAddress & 0xFFFF, code->moldBank);
    return assumed(why, std::string("the code reads monster graphics from ") + place +
                            ", a place Quillfern does not know", version);
}

const char* layoutKindName(MonsterLayout::Kind kind)
{
    switch (kind) {
    case MonsterLayout::Kind::Vanilla: return "vanilla";
    case MonsterLayout::Kind::Expanded: return "expanded";
    case MonsterLayout::Kind::Assumed: return "assumed";
    }
    // Reached only for a value outside the enumerators.
    return "assumed";
}

const char* gameVersionName(MonsterLayout::GameVersion version)
{
    switch (version) {
    case MonsterLayout::GameVersion::V1_0: return "1.0";
    case MonsterLayout::GameVersion::V1_1: return "1.1";
    case MonsterLayout::GameVersion::Unknown: return "unknown";
    }
    return "unknown";
}
