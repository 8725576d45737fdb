/*
 * Builds the ROM Information text and the status-line note from an image and a MonsterSet's
 * layout. Offsets are shown as HiROM bank/address text. Room is shown as used, free and capacity.
 * A layout of the Assumed kind runs detection again to get its reason.
 */
#include "pages/document/rom_information.h"

#include <cstdio>
#include <filesystem>

#include "rom/monsters/monster_layout.h"
#include "rom/monsters/monster_set.h"
#include "rom/rom_image.h"
#include "rom/snes_checksum.h"

namespace {

std::string hiRomAddress(uint32_t romOffset)
{
    char text[16];
    // Maps the ROM offset into the C0 bank range: offset 0x120000 gives 0xD20000, shown as
    // D2/0000.
    const uint32_t address = romOffset + 0xC00000;
    std::snprintf(text, sizeof text, "%02X/%04X", address >> 16, address & 0xFFFF);
    return text;
}

std::string layoutText(const RomImage& image, const MonsterLayout& layout)
{
    // For the molds only the bank is shown, the first two characters of the address.
    const std::string places = "graphics at " + hiRomAddress(layout.graphicsOffset) + ", molds in bank " +
                               hiRomAddress(layout.moldStartsOffset).substr(0, 2);
    switch (layout.kind) {
    case MonsterLayout::Kind::Vanilla: return "as sold (" + places + ")";
    case MonsterLayout::Kind::Expanded: return "expanded (" + places + ")";
    case MonsterLayout::Kind::Assumed: break;
    }
    std::string why;
    // Detection runs again on the image only to fill why; the layout it returns is not used.
    detectMonsterLayout(image, &why);
    return "assumed expanded (" + places + "): " + why;
}

std::string roomText(const char* what, int64_t used, int64_t capacity)
{
    // Free is capacity minus used: 900 bytes used of 1000 reads 100 free of 1000.
    return std::string(what) + ": " + std::to_string(used) + " bytes used, " + std::to_string(capacity - used) +
           " free of " + std::to_string(capacity);
}

} // namespace

std::string monsterRoomText(const MonsterSet& monsters)
{
    const MonsterLayout& layout = monsters.layout();
    // Graphics use is derived from the free space: capacity minus freeSpace().
    const int64_t graphicsCapacity = int64_t(layout.graphicsCapacity);
    return roomText("Monster graphics", graphicsCapacity - monsters.freeSpace(), graphicsCapacity) + "\n" +
           roomText("Molds", int64_t(monsters.moldBytesUsed()), int64_t(layout.moldCapacity()));
}

std::string romInformationText(const std::string& path, const RomImage& image, const MonsterSet& monsters)
{
    const MonsterLayout& layout = monsters.layout();
    return "File: " + std::filesystem::path(path).filename().string() + "\n" + "Size: " +
           std::to_string(image.size()) + " bytes" +
           (image.copierHeader() ? " (with a 512-byte copier header)" : " (no copier header)") + "\n" +
           "Game version: " + gameVersionName(layout.version) + "\n" + "Monster layout: " +
           layoutText(image, layout) + "\n" + monsterRoomText(monsters) + "\n" + "Header checksum: " +
           (checksumAgrees(image) ? "right" : "not right (saves leave it as it is)");
}

std::string layoutStatusNote(const RomImage& image)
{
    std::string why;
    const MonsterLayout layout = detectMonsterLayout(image, &why);
    switch (layout.kind) {
    case MonsterLayout::Kind::Vanilla:
        return "ROM as sold: monster graphics in the game's own space (File > Expand ROM... gives more room)";
    case MonsterLayout::Kind::Assumed: return "Monster layout assumed expanded: " + why;
    case MonsterLayout::Kind::Expanded: break;
    }
    // An expanded layout has nothing to report, so the note is empty.
    return {};
}
