#pragma once

#include "rom/exchange/kind_pictures.h"

// The portraits of the party and the guests, each 40x40 with one of the set's
// palettes.
class PortraitPictures : public KindPictures {
public:
    explicit PortraitPictures(PortraitSet& portraits) : portraits_(portraits) {}

    PictureKind kind() const override { return PictureKind::Portrait; }
    std::string name(int index) const override;
    IndexedImage exportedPicture(int index) const override;
    ImportTarget importTarget(int index) const override;

    std::string refusal(int index, const IndexedImage& picture) const override;
    // All 16 colours of the portrait's palette are replaced.
    bool takePicture(int index, const IndexedImage& picture) override;
    bool storeColour(int index, int colour, RgbColor value) override;
    void clear(int index) override;
    void flip(int index, FlipDirection direction) override;
    void copy(int index, int source, int pictureNumber) override;

    RawPairBytes rawPair(int index) const override;
    OperationResult importRaw(int index, const std::string& binPath) override;

    std::vector<uint64_t> sharedKeys(int index) const override;
    std::string sharedPart(int index, PictureKind otherKind, int otherIndex) const override;

    OperationResult save(RomImage& rom) override;

private:
    PortraitSet& portraits_;
};
