#pragma once

#include "rom/exchange/kind_pictures.h"
#include "rom/monsters/monster_set.h"

// Monsters and espers: the entries of the monster set, the espers after the monsters.
// An entry shows the picture of its stored graphic (slot) in its palette, so a picture
// taken into it is what every entry showing that slot shows.
class MonsterPictures : public KindPictures {
public:
    MonsterPictures(PictureKind kind, MonsterSet& monsters) : kind_(kind), monsters_(monsters) {}

    PictureKind kind() const override { return kind_; }
    std::string name(int index) const override;
    IndexedImage exportedPicture(int index) const override;
    ImportTarget importTarget(int index) const override;
    // The whole 64x64 or 128x128 picture, not only the tiles the mold stores.
    const IndexedImage& thumbnailPicture(int index) const override { return graphic(index).picture(); }

    std::string refusal(int index, const IndexedImage& picture) const override;
    bool takePicture(int index, const IndexedImage& picture) override;
    bool storeColour(int index, int colour, RgbColor value) override;
    void clear(int index) override;
    void flip(int index, FlipDirection direction) override;
    void copy(int index, int source, int pictureNumber) override;

    std::vector<uint64_t> sharedKeys(int index) const override;
    std::string sharedPart(int index, PictureKind otherKind, int otherIndex) const override;

    OperationResult save(RomImage& rom) override;
    OperationResult write(RomImage& rom) override;

    // The monster-set entry of picture `index` of a monster kind: the espers follow
    // the monsters.
    static int entryOf(PictureKind kind, int index)
    {
        return kind == PictureKind::Esper ? MonsterSet::monsterCount + index : index;
    }
    int entry(int index) const { return entryOf(kind_, index); }

private:
    MonsterGraphic& graphic(int index) { return monsters_.graphic(entry(index)); }
    const MonsterGraphic& graphic(int index) const { return monsters_.graphic(entry(index)); }

    PictureKind kind_;
    MonsterSet& monsters_;
};
