#pragma once

#include "rom/characters/character_snapshot.h"
#include "rom/monsters/monster_snapshot.h"
#include "rom/portraits/portrait_snapshot.h"

// The three data sets as one undo state keeps them, each sharing what did not change
// with the state before it.
struct GameDataSnapshot {
    MonsterSnapshot monsters;
    PortraitSnapshot portraits;
    CharacterSnapshot characters;

    friend bool operator==(const GameDataSnapshot&, const GameDataSnapshot&) = default;
};
