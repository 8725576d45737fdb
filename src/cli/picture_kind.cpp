/*
 * Maps the tool's picture-kind names to kinds and index counts, turns esper indexes into
 * monster-set entries, and loads the game set a kind's pictures live in. findKind's table holds
 * one entry per kind, in the enum's order.
 */
#include "cli/picture_kind.h"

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

// The match is exact and case-sensitive. An unknown name gives nullptr; a match is a pointer into
// the static table, valid for the whole run.
const KindInfo* findKind(const std::string& name)
{
    for (const KindInfo& info : kinds)
        if (name == info.name)
            return &info;
    return nullptr;
}

int monsterEntryFor(PictureKind kind, int index)
{
    // Espers follow the monsters in the monster set: with esper index 2 the entry is monsterCount
    // + 2. Monster and entry indexes pass through unchanged.
    return kind == PictureKind::Esper ? MonsterSet::monsterCount + index : index;
}

bool loadSetFor(GameData& data, PictureKind kind, const RomImage& rom)
{
    switch (kind) {
    case PictureKind::Monster:
    case PictureKind::Esper:
    // Monsters, espers and entries all come from the one monster set.
    case PictureKind::Entry: return data.loadMonsters(rom);
    case PictureKind::Portrait: return data.loadPortraits(rom);
    case PictureKind::Character: return data.loadCharacters(rom);
    case PictureKind::Backdrop: return true;
    }
    // Reached only for a value outside the enum.
    return false;
}
