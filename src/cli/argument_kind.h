#pragma once

#include <optional>
#include <string>

#include "rom/document/game_data.h"
#include "rom/picture_kind.h"

// What a command's first argument names: one of the picture kinds, or one of the two
// ways of addressing a picture that only the command line has: "entry" (a monster or
// an esper by its number in the monster set) and "backdrop" (read, never written).
enum class ArgumentKind { Monster, Esper, Entry, Portrait, Character, Sprite, Vehicles, Backdrop };

struct ArgumentKindInfo {
    ArgumentKind kind;
    const char* name;
    int count;
};

const ArgumentKindInfo* findKind(const std::string& name);
// The picture kind an argument names, whose pictures its index counts: "entry" counts
// the monster set's entries as the monster kind does, the espers after the monsters;
// nothing for backdrops, which are no kind of edited picture.
std::optional<PictureKind> pictureKindOf(ArgumentKind kind);
// The monster-set entry a monster, esper or entry index names.
int monsterEntryFor(ArgumentKind kind, int index);

// Whether the argument names a field sprite entry (a character, a sprite set or the
// vehicles), and which entry of the Characters tab it is.
bool fieldSpriteArgument(ArgumentKind kind);
int spriteEntryFor(ArgumentKind kind, int index);

// Reads the set a kind of picture lives in; true for backdrops, which need none.
bool loadSetFor(GameData& data, ArgumentKind kind, const RomImage& rom);
