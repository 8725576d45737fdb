#pragma once

#include <memory>
#include <string>

#include "image/indexed_image.h"
#include "rom/exchange/import_target.h"
#include "rom/picture_kind.h"

// The sets pictures are read from, as the exchange sees them: the open ROM's or a
// copy an import works on.
struct PictureSets {
    const MonsterSet& monsters;
    const PortraitSet& portraits;
    const CharacterSpriteSet& characters;
};

// The pictures of one kind: how many there are, each one's name, the picture an
// export writes of it and what an import into it may take. Export All, Import All and
// the gallery ask this instead of naming the kinds; each kind answers in its own
// class, and kindPictures() is where a kind is registered.
class KindPictures {
public:
    virtual ~KindPictures() = default;

    virtual PictureKind kind() const = 0;
    int count() const { return kindInfo(kind()).count; }
    // The entry's name as lists and file names show it (without its number).
    virtual std::string name(int index) const = 0;
    virtual IndexedImage exportedPicture(int index) const = 0;
    virtual ImportTarget importTarget(int index) const = 0;
};

std::unique_ptr<KindPictures> kindPictures(PictureKind kind, PictureSets sets);
