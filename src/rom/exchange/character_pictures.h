#pragma once

#include "rom/exchange/kind_pictures.h"

// The playable characters' field sprites, exchanged as the sheet of all their frames.
class CharacterPictures : public KindPictures {
public:
    explicit CharacterPictures(const CharacterSpriteSet& characters) : characters_(characters) {}

    PictureKind kind() const override { return PictureKind::Character; }
    std::string name(int index) const override;
    IndexedImage exportedPicture(int index) const override;
    ImportTarget importTarget(int index) const override;

private:
    const CharacterSpriteSet& characters_;
};
