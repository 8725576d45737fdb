#pragma once

#include <string>

#include "rom/monsters/monster_layout.h"
#include "support/background_rom_data.h"
#include "support/character_rom_data.h"
#include "support/monster_rom_data.h"
#include "support/portrait_rom_data.h"
#include "support/rom_builder.h"

// A whole synthetic game image: monsters and espers, portraits, character sprites and
// battle backgrounds, each data set in its own areas, with the code bytes that name
// where the monster graphics are and a right header checksum. Expanded (4 MiB) unless
// made as sold.
struct SampleRom {
    MonsterRomData monsters = MonsterRomData::sample();
    PortraitRomData portraits = PortraitRomData::sample();
    CharacterRomData characters = CharacterRomData::make(5);
    BackgroundRomData backgrounds = BackgroundRomData::make(6);
    MonsterLayout::GameVersion version = MonsterLayout::GameVersion::V1_0;
    uint32_t romSize = RomBuilder::defaultSize;

    // The game as sold: 3 MiB, monster graphics and molds in their vanilla places, and
    // background graphics that lay past 3 MiB moved below it.
    void makeUnexpanded();
    // Builds the image from the parts as they are now.
    RomBuilder build() const;
    bool writeTo(const std::string& path, bool copierHeader) const { return build().writeTo(path, copierHeader); }
};
