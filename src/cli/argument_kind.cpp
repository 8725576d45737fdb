#include "cli/argument_kind.h"

namespace {

const ArgumentKindInfo kinds[] = {
    {ArgumentKind::Monster, kindInfo(PictureKind::Monster).name, kindInfo(PictureKind::Monster).count},
    {ArgumentKind::Esper, kindInfo(PictureKind::Esper).name, kindInfo(PictureKind::Esper).count},
    {ArgumentKind::Entry, "entry", MonsterSet::entryCount},
    {ArgumentKind::Portrait, kindInfo(PictureKind::Portrait).name, kindInfo(PictureKind::Portrait).count},
    {ArgumentKind::Character, kindInfo(PictureKind::Character).name, kindInfo(PictureKind::Character).count},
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
    return kind == ArgumentKind::Esper ? MonsterSet::monsterCount + index : index;
}

bool loadSetFor(GameData& data, ArgumentKind kind, const RomImage& rom)
{
    switch (kind) {
    case ArgumentKind::Monster:
    case ArgumentKind::Esper:
    case ArgumentKind::Entry: return data.loadMonsters(rom);
    case ArgumentKind::Portrait: return data.loadPortraits(rom);
    case ArgumentKind::Character: return data.loadCharacters(rom);
    case ArgumentKind::Backdrop: return true;
    }
    return false;
}
