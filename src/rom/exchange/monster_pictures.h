#pragma once

#include "rom/exchange/kind_pictures.h"
#include "rom/monsters/monster_set.h"

// Monsters and espers: the entries of the monster set, the espers after the monsters.
class MonsterPictures : public KindPictures {
public:
    MonsterPictures(PictureKind kind, const MonsterSet& monsters) : kind_(kind), monsters_(monsters) {}

    PictureKind kind() const override { return kind_; }
    std::string name(int index) const override;
    IndexedImage exportedPicture(int index) const override;
    ImportTarget importTarget(int index) const override;

    // The monster-set entry of picture `index` of a monster kind: the espers follow
    // the monsters.
    static int entryOf(PictureKind kind, int index)
    {
        return kind == PictureKind::Esper ? MonsterSet::monsterCount + index : index;
    }
    int entry(int index) const { return entryOf(kind_, index); }

private:
    PictureKind kind_;
    const MonsterSet& monsters_;
};
