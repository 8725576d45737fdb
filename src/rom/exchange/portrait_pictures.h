#pragma once

#include "rom/exchange/kind_pictures.h"

// The portraits of the party and the guests, each 40x40 with its own palette.
class PortraitPictures : public KindPictures {
public:
    explicit PortraitPictures(const PortraitSet& portraits) : portraits_(portraits) {}

    PictureKind kind() const override { return PictureKind::Portrait; }
    std::string name(int index) const override;
    IndexedImage exportedPicture(int index) const override;
    ImportTarget importTarget(int index) const override;

private:
    const PortraitSet& portraits_;
};
