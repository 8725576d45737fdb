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
// the last entries of the monster set.
enum class PictureKind { Monster, Esper, Portrait, Character };

struct PictureKindInfo {
    PictureKind kind;
    // The command line's word ("monster 12").
    const char* name;
    // The subfolder of an exported folder.
    const char* folder;
    // The editor's tab.
    const char* tabName;
    // How many pictures of the kind the game holds.
    int count;
    // Portraits and characters are also exchanged as the raw .bin/.pal pair.
    bool takesRawPair;
    // The data set the pictures are kept in.
    DataSet set;
};

inline constexpr std::array<PictureKindInfo, 4> pictureKinds = {{
    {PictureKind::Monster, "monster", "monsters", "Monsters", MonsterSet::monsterCount, false, DataSet::Monsters},
    {PictureKind::Esper, "esper", "espers", "Espers", MonsterSet::esperCount, false, DataSet::Monsters},
    {PictureKind::Portrait, "portrait", "portraits", "Portraits", PortraitSet::portraitCount, true,
     DataSet::Portraits},
    {PictureKind::Character, "character", "characters", "Characters", CharacterSpriteSet::characterCount, true,
     DataSet::Characters},
}};

inline constexpr const PictureKindInfo& kindInfo(PictureKind kind)
{
    return pictureKinds[size_t(kind)];
}

// The kind at a place in the list (a tab's place in the bar, or a stored number);
// nothing outside it.
inline std::optional<PictureKind> pictureKindAt(int index)
{
    if (index < 0 || index >= int(pictureKinds.size()))
        return std::nullopt;
    return pictureKinds[size_t(index)].kind;
}
