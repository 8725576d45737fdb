#pragma once

#include <string>

#include "rom/document/game_data.h"

// The kinds of picture the tool addresses, and the range of each one's index.
enum class PictureKind { Monster, Esper, Entry, Portrait, Character, Backdrop };

struct KindInfo {
    PictureKind kind;
    const char* name;
    int count;
};

const KindInfo* findKind(const std::string& name);
// The monster-set entry a monster, esper or entry index names.
int monsterEntryFor(PictureKind kind, int index);

// Reads the set a kind of picture lives in; true for backdrops, which need none.
bool loadSetFor(GameData& data, PictureKind kind, const RomImage& rom);
