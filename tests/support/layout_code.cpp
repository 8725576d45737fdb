/*
 * Writes the game code bytes that point at the monster graphics and mold tables: a 20-byte base
 * routine and four mold reads whose places depend on the version, plus Colosseum menu copies at
 * fixed offsets. The second overload picks one of the two known address pairs.
 */
#include "support/layout_code.h"

#include <vector>

#include "support/rom_builder.h"

uint32_t baseRoutineOffset(MonsterLayout::GameVersion version)
{
    // The other version's routine lies 12 bytes later than V1_1's.
    return version == MonsterLayout::GameVersion::V1_1 ? 0x120FF : 0x1210B;
}

uint32_t moldLoaderOffset(MonsterLayout::GameVersion version)
{
    // In the mold loader, V1_1 lies 12 bytes earlier than the other version, the same 12-byte
    // shift as the base routine.
    return version == MonsterLayout::GameVersion::V1_1 ? 0x1217A - 12 : 0x1217A;
}

void writeMonsterLayoutCode(RomBuilder& rom, uint32_t graphicsAddress, uint8_t moldBank,
                            MonsterLayout::GameVersion version)
{
    // The address split into three bytes. For 0xE97000 they are 0x00, 0x70 and 0xE9.
    const uint8_t low = uint8_t(graphicsAddress);
    const uint8_t middle = uint8_t(graphicsAddress >> 8);
    const uint8_t bank = uint8_t(graphicsAddress >> 16);
    // The bytes sit inside fixed code at positions 4, 10 and 16, low byte first.
    rom.putBytes(baseRoutineOffset(version), {0xA5, 0x64, 0x18, 0x69, low,  0x85, 0x64, 0xA5, 0x65, 0x69,
                                              middle, 0x85, 0x65, 0xA5, 0x66, 0x69, bank, 0x85, 0x66, 0x60});
    const uint32_t loader = moldLoaderOffset(version);
    // The mold bank goes in as the last byte of four 4-byte groups, at loader + 0, 10, 0x26 and
    // 0x30.
    rom.putBytes(loader, {0x6F, 0x20, 0xA8, moldBank});
    rom.putBytes(loader + 10, {0xBF, 0x00, 0x00, moldBank});
    rom.putBytes(loader + 0x26, {0x6F, 0x22, 0xA8, moldBank});
    rom.putBytes(loader + 0x30, {0xBF, 0x00, 0x00, moldBank});
    // The Colosseum menu, the same in both versions.
    rom.putBytes(0x3AF8D, {0xA9, bank, 0x85, 0xF7, 0xC2, 0x20, 0xA9, low, middle, 0x85, 0xF5});
    rom.putBytes(0x3AFBF, {0xA0, 0x20, 0xA8});
    rom.putBytes(0x3AFC8, {0xA0, 0x22, 0xA8});
    rom.putBytes(0x3AFD3, {0xA9, moldBank});
    rom.putBytes(0x3AFFD, {0xA9, moldBank, 0x85, 0xE2});
}

void writeMonsterLayoutCode(RomBuilder& rom, MonsterLayout::Kind kind, MonsterLayout::GameVersion version)
{
    // Any kind other than Vanilla gets the expanded addresses.
    if (kind == MonsterLayout::Kind::Vanilla)
        writeMonsterLayoutCode(rom, 0xE97000, 0xD2, version);
    else
        writeMonsterLayoutCode(rom, 0xF20000, 0xF1, version);
}
