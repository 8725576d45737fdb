#pragma once

#include <cstdint>

#include "rom/monsters/monster_layout.h"

class RomBuilder;

// The code bytes through which the game finds monster graphics and molds, as both
// versions hold them: the graphics base routine in bank C1, the battle mold loader's
// four long reads, and the Colosseum menu's copies. graphicsAddress is a HiROM address
// (0xE97000 as sold, 0xF20000 expanded), moldBank a bank byte (0xD2, 0xF1).
void writeMonsterLayoutCode(RomBuilder& rom, uint32_t graphicsAddress, uint8_t moldBank,
                            MonsterLayout::GameVersion version);
// The same for one of the two known layouts.
void writeMonsterLayoutCode(RomBuilder& rom, MonsterLayout::Kind kind, MonsterLayout::GameVersion version);
// Where the version's base routine and first mold read lie.
uint32_t baseRoutineOffset(MonsterLayout::GameVersion version);
uint32_t moldLoaderOffset(MonsterLayout::GameVersion version);
