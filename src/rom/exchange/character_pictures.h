#pragma once

#include "rom/exchange/kind_pictures.h"

// The field sprites (the playable characters, the other sets, the vehicles), each
// exchanged as the sheet of all its pictures. Sets whose tiles overlap show the same
// bytes of the graphics block, so a picture taken into one shows in the other.
class CharacterPictures : public KindPictures {
public:
    CharacterPictures(PictureKind kind, CharacterSpriteSet& characters) : kind_(kind), characters_(characters) {}

    PictureKind kind() const override { return kind_; }
    std::string name(int index) const override;
    IndexedImage exportedPicture(int index) const override;
    ImportTarget importTarget(int index) const override;
    // The standing pose where the set has it, else its first picture.
    const IndexedImage& thumbnailPicture(int index) const override;

    std::string refusal(int index, const IndexedImage& sheet) const override;
    // The sheet's pictures into the set's tiles (see CharacterSpriteSet::importImage);
    // of a tile several pictures show, the first that changed it decides.
    bool takePicture(int index, const IndexedImage& sheet) override;
    bool storeColour(int index, int colour, RgbColor value) override;
    void clear(int index) override;
    void flip(int index, FlipDirection direction) override;
    void copy(int index, int source, int pictureNumber) override;

    // The tiles as a save leaves them in the ROM: only those some picture shows are
    // written, so the others read as zero.
    RawPairBytes rawPair(int index) const override;
    OperationResult importRaw(int index, const std::string& binPath) override;
    std::vector<uint8_t> asSaved(int index, std::vector<uint8_t> tiles) const override;

    std::vector<uint64_t> sharedKeys(int index) const override;
    std::string sharedPart(int index, PictureKind otherKind, int otherIndex) const override;

    OperationResult save(RomImage& rom) override;

private:
    int entry(int index) const { return characterEntryOf(kind_, index); }
    // Whether two entries show bytes of one another's graphics.
    bool graphicsOverlap(int entry, int other) const;

    PictureKind kind_;
    CharacterSpriteSet& characters_;
};

inline constexpr const char* fixedCharacterColoursMessage =
    "This character is always drawn with colours of its own; its palette cannot be changed.";
