/*
 * Maps a kind name from the command line to its picture kind and index count, and turns esper
 * indices into monster-set entries. GameData reads from the ROM image it holds only the one data
 * set a kind of picture needs, and each load is handed to that set.
 */
#include "cli/game_data.h"

namespace {

const KindInfo kinds[] = {
    {PictureKind::Monster, "monster", MonsterSet::monsterCount},
    {PictureKind::Esper, "esper", MonsterSet::esperCount},
    {PictureKind::Entry, "entry", MonsterSet::entryCount},
    {PictureKind::Portrait, "portrait", PortraitSet::portraitCount},
    {PictureKind::Character, "character", CharacterSpriteSet::characterCount},
    {PictureKind::Backdrop, "backdrop", 60},
};

} // namespace

const KindInfo* findKind(const std::string& name)
{
    for (const KindInfo& info : kinds)
        if (name == info.name)
            return &info;
    return nullptr;
}

int monsterEntryFor(PictureKind kind, int index)
{
    // Espers are stored after the monsters, so esper 3 is entry monsterCount + 3. Monster and
    // entry indices are already entries.
    return kind == PictureKind::Esper ? MonsterSet::monsterCount + index : index;
}

bool GameData::loadFor(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Monster:
    case PictureKind::Esper:
    case PictureKind::Entry: return loadMonsters();
    case PictureKind::Portrait: return loadPortraits();
    case PictureKind::Character: return loadCharacters();
    case PictureKind::Backdrop: return true;
    }
    return false;
}

bool GameData::loadMonsters()
{
    return monsters_->load(rom_);
}

bool GameData::loadPortraits()
{
    return portraits_->load(rom_);
}

bool GameData::loadCharacters()
{
    return characters_->load(rom_);
}
