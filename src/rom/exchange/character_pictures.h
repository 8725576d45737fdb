#pragma once

#include "rom/exchange/kind_pictures.h"

// The field sprites (the playable characters, the other sets, the vehicles), each
// exchanged as the sheet of all its pictures.
class CharacterPictures : public KindPictures {
public:
    CharacterPictures(PictureKind kind, const CharacterSpriteSet& characters) : kind_(kind), characters_(characters) {}

    PictureKind kind() const override { return kind_; }
    std::string name(int index) const override;
    IndexedImage exportedPicture(int index) const override;
    ImportTarget importTarget(int index) const override;

private:
    PictureKind kind_;
    const CharacterSpriteSet& characters_;
};
