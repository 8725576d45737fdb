#include "rom/rom_expansion.h"

#include <algorithm>
#include <vector>

#include "rom/monsters/monster_layout.h"
#include "rom/snes_checksum.h"

namespace {

constexpr uint32_t soldSize = 0x300000;
constexpr uint32_t expandedSize = 0x400000;
constexpr uint32_t hiRomBase = 0xC00000;

// The Colosseum menu names the graphics base and the mold bank again, in the same
// places in both versions: the base's bank at +1 and its low and middle bytes at +7
// and +8 of the first, the mold bank at +1 of the other two.
constexpr uint32_t colosseumBase = 0x3AF8D;
constexpr uint32_t colosseumMoldBanks[] = {0x3AFD3, 0x3AFFD};

RomExpansion refused(std::string reason)
{
    return RomExpansion{std::nullopt, std::move(reason)};
}

std::vector<uint8_t> bytesAt(const RomImage& rom, uint32_t offset, size_t count)
{
    std::vector<uint8_t> bytes(count);
    if (!rom.readExact(offset, bytes.data(), bytes.size()))
        bytes.clear();
    return bytes;
}

// The Colosseum's code as the game as sold has it.
bool colosseumAsSold(const RomImage& rom)
{
    const MonsterLayout sold = MonsterLayout::vanilla();
    const uint32_t base = sold.graphicsOffset + hiRomBase;
    const uint8_t moldBank = uint8_t((sold.moldBank() + hiRomBase) >> 16);
    const std::vector<uint8_t> expectedBase = {0xA9, uint8_t(base >> 16), 0x85, 0xF7, 0xC2, 0x20,
                                               0xA9, uint8_t(base),       uint8_t(base >> 8), 0x85, 0xF5};
    if (bytesAt(rom, colosseumBase, expectedBase.size()) != expectedBase)
        return false;
    return std::all_of(std::begin(colosseumMoldBanks), std::end(colosseumMoldBanks), [&](uint32_t at) {
        return bytesAt(rom, at, 2) == std::vector<uint8_t>{0xA9, moldBank};
    });
}

std::string whyNotExpandable(const RomImage& source, const MonsterLayout& layout, const std::string& why)
{
    if (layout.kind == MonsterLayout::Kind::Expanded)
        return "This ROM is already expanded: its code reads the monster graphics from F2/0000 and the molds "
               "from bank F1.";
    if (layout.kind == MonsterLayout::Kind::Assumed)
        return "Quillfern cannot expand this ROM: " + why + ".";
    const int64_t romSize = source.size() - (source.copierHeader() ? int64_t(copierHeaderSize) : 0);
    if (romSize != soldSize)
        return "Only a 3 MiB ROM can be expanded; this one holds " + std::to_string(romSize) +
               " bytes, and Quillfern will not write over what it keeps past 3 MiB.";
    if (!colosseumAsSold(source))
        return "Quillfern cannot expand this ROM: the Colosseum's code at 0x3AF8D does not read the monster "
               "graphics from E9/7000 as the game's does, so it cannot be patched safely.";
    return {};
}

// Copies [from, from + count) of the source to `to` in the expanded image.
bool copyArea(const RomImage& source, uint32_t from, size_t count, RomImage& target, uint32_t to)
{
    const std::vector<uint8_t> bytes = bytesAt(source, from, count);
    return !bytes.empty() && target.writeAt(to, bytes.data(), bytes.size());
}

bool putByte(RomImage& target, uint32_t at, uint8_t value)
{
    return target.writeAt(at, &value, 1);
}

// Every operand that names the graphics base or the mold bank, set to the expanded places.
bool patchCode(RomImage& target, const MonsterLayoutCode& code, const MonsterLayout& expanded)
{
    const uint32_t base = expanded.graphicsOffset + hiRomBase;
    const uint8_t moldBank = uint8_t((expanded.moldBank() + hiRomBase) >> 16);
    bool written = putByte(target, code.baseRoutine + 4, uint8_t(base)) &&
                   putByte(target, code.baseRoutine + 10, uint8_t(base >> 8)) &&
                   putByte(target, code.baseRoutine + 16, uint8_t(base >> 16)) &&
                   putByte(target, colosseumBase + 1, uint8_t(base >> 16)) &&
                   putByte(target, colosseumBase + 7, uint8_t(base)) &&
                   putByte(target, colosseumBase + 8, uint8_t(base >> 8));
    for (uint32_t at : code.moldBankBytes())
        written = written && putByte(target, at, moldBank);
    for (uint32_t at : colosseumMoldBanks)
        written = written && putByte(target, at + 1, moldBank);
    return written;
}

} // namespace

RomExpansion expandRom(const RomImage& source)
{
    std::string why;
    const MonsterLayout sold = detectMonsterLayout(source, &why);
    if (const std::string reason = whyNotExpandable(source, sold, why); !reason.empty())
        return refused(reason);
    const std::optional<MonsterLayoutCode> code = findMonsterLayoutCode(source);
    if (!code)
        return refused("Quillfern cannot expand this ROM: the code that reads monster graphics was not found.");

    std::vector<uint8_t> bytes = source.fileBytes();
    bytes.resize(bytes.size() + (expandedSize - soldSize), 0xFF);
    RomImage target(std::move(bytes), source.copierHeader());
    const MonsterLayout expanded = MonsterLayout::expanded(sold.version);
    // Everything a record's pointer can reach, so a record pointing past the last
    // picture reads the same bytes as before; and the molds with their start words
    // and the free bytes behind them.
    const uint32_t moldArea = sold.lastMoldOffset + 1 - sold.moldStartsOffset;
    const bool moved =
        copyArea(source, sold.graphicsOffset, sold.graphicsReadSize, target, expanded.graphicsOffset) &&
        copyArea(source, sold.moldStartsOffset, moldArea, target, expanded.moldStartsOffset) &&
        patchCode(target, *code, expanded);
    if (!moved)
        return refused("Quillfern cannot expand this ROM: its monster data could not be copied.");
    keepChecksumRight(source, target);
    return RomExpansion{std::move(target), {}};
}
