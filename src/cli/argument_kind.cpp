/*
 * Maps a command's KIND word to its table entry, picture kind, data set and entry numbers.
 * findKind searches the table, and pictureKindOf links each argument to a PictureKind. The
 * monster, sprite and set-loading helpers all use that link, with "entry" handled as a monster and
 * backdrops having no kind.
 */
#include "cli/argument_kind.h"

#include "rom/exchange/monster_pictures.h"

namespace {

// Searched in order by findKind. The names and counts come from kindInfo, except for "entry" and
// "backdrop", which have their own here.
const ArgumentKindInfo kinds[] = {
    {ArgumentKind::Monster, kindInfo(PictureKind::Monster).name, kindInfo(PictureKind::Monster).count},
    {ArgumentKind::Esper, kindInfo(PictureKind::Esper).name, kindInfo(PictureKind::Esper).count},
    {ArgumentKind::Entry, "entry", MonsterSet::entryCount},
    {ArgumentKind::Portrait, kindInfo(PictureKind::Portrait).name, kindInfo(PictureKind::Portrait).count},
    {ArgumentKind::Character, kindInfo(PictureKind::Character).name, kindInfo(PictureKind::Character).count},
    // Every set of the field by its number, the 22 characters included.
    {ArgumentKind::Sprite, kindInfo(PictureKind::Sprite).name, CharacterSpriteSet::fieldSetCount},
    {ArgumentKind::Vehicles, kindInfo(PictureKind::Vehicles).name, 1},
    {ArgumentKind::Backdrop, "backdrop", 60},
};

} // namespace

const ArgumentKindInfo* findKind(const std::string& name)
{
    for (const ArgumentKindInfo& info : kinds)
        if (name == info.name)
            return &info;
    return nullptr;
}

int monsterEntryFor(ArgumentKind kind, int index)
{
    // An argument with no kind, that is a backdrop, is counted as a monster here.
    return MonsterPictures::entryOf(pictureKindOf(kind).value_or(PictureKind::Monster), index);
}

std::optional<PictureKind> pictureKindOf(ArgumentKind kind)
{
    switch (kind) {
    case ArgumentKind::Monster:
    case ArgumentKind::Entry: return PictureKind::Monster;
    case ArgumentKind::Esper: return PictureKind::Esper;
    case ArgumentKind::Portrait: return PictureKind::Portrait;
    case ArgumentKind::Character: return PictureKind::Character;
    case ArgumentKind::Sprite: return PictureKind::Sprite;
    case ArgumentKind::Vehicles: return PictureKind::Vehicles;
    case ArgumentKind::Backdrop: break;
    }
    return std::nullopt;
}

bool fieldSpriteArgument(ArgumentKind kind)
{
    return kind == ArgumentKind::Character || kind == ArgumentKind::Sprite || kind == ArgumentKind::Vehicles;
}

int spriteEntryFor(ArgumentKind kind, int index)
{
    return characterEntryOf(pictureKindOf(kind).value_or(PictureKind::Character), index);
}

bool loadSetFor(GameData& data, ArgumentKind kind, const RomImage& rom)
{
    const std::optional<PictureKind> pictureKind = pictureKindOf(kind);
    // Backdrops need no data set, so nothing is loaded and the call counts as success.
    if (!pictureKind)
        return true;
    switch (kindInfo(*pictureKind).set) {
    case DataSet::Monsters: return data.loadMonsters(rom);
    case DataSet::Portraits: return data.loadPortraits(rom);
    case DataSet::Characters: return data.loadCharacters(rom);
    }
    // Reached only for a set value outside the three cases above.
    return false;
}
