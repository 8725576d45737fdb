#pragma once

#include <array>
#include <optional>

#include "rom/characters/character_sprite_set.h"
#include "rom/document/game_data.h"
#include "rom/monsters/monster_set.h"
#include "rom/portraits/portrait_set.h"

// The kinds of picture Quillfern edits. One list names them for every part of the
// program: the editor's tabs (in the tab bar's order, which is also the number the
// settings store), the folder Export All writes, the command line's words and the data
// set each lives in. Monsters and espers are two kinds kept in one set: the espers are
// the last entries of the monster set. The field's other sprite sets and the vehicles
// live on the Characters tab beside the 22 characters, but are exchanged in folders
// of their own.
enum class PictureKind { Monster, Esper, Portrait, Character, Sprite, Vehicles };

struct PictureKindInfo {
    PictureKind kind;
    // The command line's word ("monster 12").
    const char* name;
    // The subfolder of an exported folder.
    const char* folder;
    // The editor's tab.
    const char* tabName;
    // The number of the first picture and how many a folder holds.
    int first;
    int count;
    // Portraits and characters are also exchanged as the raw .bin/.pal pair.
    bool takesRawPair;
    // The data set the pictures are kept in.
    DataSet set;
};

inline constexpr std::array<PictureKindInfo, 6> pictureKinds = {{
    {PictureKind::Monster, "monster", "monsters", "Monsters", 0, MonsterSet::monsterCount, false, DataSet::Monsters},
    {PictureKind::Esper, "esper", "espers", "Espers", 0, MonsterSet::esperCount, false, DataSet::Monsters},
    {PictureKind::Portrait, "portrait", "portraits", "Portraits", 0, PortraitSet::portraitCount, true,
     DataSet::Portraits},
    {PictureKind::Character, "character", "characters", "Characters", 0, CharacterSpriteSet::characterCount, true,
     DataSet::Characters},
    // The sets after the 22 characters keep their set numbers (022-164).
    {PictureKind::Sprite, "sprite", "sprites", "Characters", CharacterSpriteSet::characterCount,
     CharacterSpriteSet::fieldSetCount - CharacterSpriteSet::characterCount, true, DataSet::Characters},
    {PictureKind::Vehicles, "vehicles", "vehicles", "Characters", 0, 1, true, DataSet::Characters},
}};
// The editor's tabs are the first four kinds.
inline constexpr size_t editorTabCount = 4;

inline constexpr const PictureKindInfo& kindInfo(PictureKind kind)
{
    return pictureKinds[size_t(kind)];
}

// One picture: its kind and its number there.
struct PictureId {
    PictureKind kind;
    int index;
};

// The picture entry `entry` of the Characters tab is: the 22 characters, the other
// sets by their set numbers, the vehicles.
inline PictureId fieldPictureAt(int entry)
{
    if (entry >= CharacterSpriteSet::vehiclesEntry)
        return {PictureKind::Vehicles, entry - CharacterSpriteSet::vehiclesEntry};
    return {entry < CharacterSpriteSet::characterCount ? PictureKind::Character : PictureKind::Sprite, entry};
}

// The first kind kept in a data set (the one whose pictures save it).
inline constexpr PictureKind firstKindOf(DataSet set)
{
    for (const PictureKindInfo& info : pictureKinds)
        if (info.set == set)
            return info.kind;
    return PictureKind::Monster;
}

// The entry of the Characters tab a picture of a field kind is: the sets keep their
// numbers, the vehicles come after them.
inline int characterEntryOf(PictureKind kind, int index)
{
    return kind == PictureKind::Vehicles ? CharacterSpriteSet::vehiclesEntry + index : index;
}

// The tab a kind is edited on: the field's other sets and the vehicles are on the
// Characters tab.
inline constexpr PictureKind editorTabOf(PictureKind kind)
{
    return size_t(kind) < editorTabCount ? kind : PictureKind::Character;
}

// The tab at a place in the tab bar (or a stored number); nothing outside it.
inline std::optional<PictureKind> pictureKindAt(int index)
{
    if (index < 0 || index >= int(editorTabCount))
        return std::nullopt;
    return pictureKinds[size_t(index)].kind;
}
