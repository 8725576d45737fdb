#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/flip_direction.h"
#include "image/indexed_image.h"
#include "rom/exchange/import_target.h"
#include "rom/operation_result.h"
#include "rom/picture_kind.h"

class RomImage;

// The sets pictures are read from, as the exchange sees them: the open ROM's or a
// copy an import works on.
struct PictureSets {
    const MonsterSet& monsters;
    const PortraitSet& portraits;
    const CharacterSpriteSet& characters;
};

// The same sets where pictures are changed.
struct EditedSets {
    MonsterSet& monsters;
    PortraitSet& portraits;
    CharacterSpriteSet& characters;

    operator PictureSets() const { return {monsters, portraits, characters}; }
};

inline PictureSets setsOf(const GameData& data)
{
    return {data.monsters(), data.portraits(), data.characters()};
}

inline EditedSets setsOf(GameData& data)
{
    return {data.monsters(), data.portraits(), data.characters()};
}

// A kind's raw pair as its entry holds it: the tiles as the ROM stores them, and the
// colour words a .pal beside them holds.
struct RawPairBytes {
    std::vector<uint8_t> tiles;
    std::vector<uint8_t> words;
    // What a .bin of another size is told it is not ("a portrait's tiles").
    const char* tilesName = "the tiles";
    // Whether a .pal beside the tiles is taken (never for fixed colours).
    bool takesColours = true;
};

// The pictures of one kind and what can be done to them: how many there are, each
// one's name, the picture an export writes of it, what an import into it may take,
// and the edits every way in shares (the editor's pages, the command line, the folder
// exchange, the gallery). Pictures are numbered as the kind numbers them (the folder's
// file numbers, the command line's numbers). Each kind answers in its own class;
// kindPictures() and editedKindPictures() are where a kind is registered.
class KindPictures {
public:
    virtual ~KindPictures() = default;

    virtual PictureKind kind() const = 0;
    int first() const { return kindInfo(kind()).first; }
    int count() const { return kindInfo(kind()).count; }
    // The entry's name as lists and file names show it (without its number).
    virtual std::string name(int index) const = 0;
    virtual IndexedImage exportedPicture(int index) const = 0;
    virtual ImportTarget importTarget(int index) const = 0;
    // What the gallery shows of the entry (its picture; of a set of several, the one
    // that shows the figure best), valid until the next call.
    virtual const IndexedImage& thumbnailPicture(int index) const
    {
        composed_ = exportedPicture(index);
        return composed_;
    }

    // Why `picture` cannot be taken into the entry as it is (a read-only entry, a
    // picture beyond the kind's limits, frames that disagree on a tile they share);
    // empty when it can.
    virtual std::string refusal(int index, const IndexedImage& picture) const = 0;
    // The picture into the entry, as a sheet of all its pictures where the kind has
    // several. False, nothing changed, for a picture the kind cannot hold.
    virtual bool takePicture(int index, const IndexedImage& picture) = 0;
    // Colour `colour` of the entry's palette; every entry drawn with it shows it.
    // False, nothing changed, for an entry drawn with fixed colours.
    virtual bool storeColour(int index, int colour, RgbColor value) = 0;
    virtual void clear(int index) = 0;
    virtual void flip(int index, FlipDirection direction) = 0;
    // Entry `source`'s picture into the entry (`source` numbered as the set numbers
    // its entries, see setEntry); of a kind with several pictures, picture
    // `pictureNumber` only, or every one for allPictures.
    static constexpr int allPictures = -1;
    virtual void copy(int index, int source, int pictureNumber = allPictures) = 0;

    // The raw pair, for a kind whose info says it takes one.
    virtual RawPairBytes rawPair(int) const { return {}; }
    virtual OperationResult importRaw(int, const std::string&)
    {
        return OperationResult::failure("This kind of picture has no raw files.");
    }
    // A raw file's tiles as a save of the entry would leave them in the ROM.
    virtual std::vector<uint8_t> asSaved(int, std::vector<uint8_t> tiles) const { return tiles; }

    // What the entry shares with others of its set, as keys equal for entries that
    // share it (the entry itself, a stored graphic, a palette, overlapping tiles).
    virtual std::vector<uint64_t> sharedKeys(int index) const = 0;
    // What the entry and another one of the same set have in common, as the user is
    // told; empty for nothing.
    virtual std::string sharedPart(int index, PictureKind otherKind, int otherIndex) const = 0;

    // The kind's whole data set into the image (a monster save renumbers the set's
    // slots and molds from what it wrote).
    virtual OperationResult save(RomImage& rom) = 0;
    // The same, leaving the set exactly as it is, for a caller that reads the saved set
    // into another one.
    virtual OperationResult write(RomImage& rom) { return save(rom); }

protected:
    // A picture composed for a caller that reads it by reference.
    mutable IndexedImage composed_;
    // The refusal of a picture larger than `limits` or with more colours; empty for one
    // within them.
    static std::string beyondLimits(const ImportLimits& limits, const IndexedImage& picture);
};

// The entry of its data set a picture is: the espers follow the monsters, the
// vehicles the field's sprite sets.
int setEntryOf(PictureKind kind, int index);

std::unique_ptr<const KindPictures> kindPictures(PictureKind kind, PictureSets sets);
std::unique_ptr<KindPictures> editedKindPictures(PictureKind kind, EditedSets sets);
