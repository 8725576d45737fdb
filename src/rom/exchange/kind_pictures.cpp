/*
 * Holds the size and colour check every kind shares, and the two switches that route a PictureKind
 * to its own class. Monster and Esper go to MonsterPictures, Portrait to PortraitPictures, and the
 * remaining kinds to CharacterPictures. kindPictures builds its read-only view through the same
 * factory as editedKindPictures.
 */
#include "rom/exchange/kind_pictures.h"

#include "image/import_message.h"
#include "rom/exchange/character_pictures.h"
#include "rom/exchange/monster_pictures.h"
#include "rom/exchange/portrait_pictures.h"

std::string KindPictures::beyondLimits(const ImportLimits& limits, const IndexedImage& picture)
{
    // Exceeding any one limit gives the TooLarge message with the largest width and height, even
    // when only the colour count is over.
    if (picture.width > limits.maxWidth || picture.height > limits.maxHeight || picture.colorCount > limits.maxColours)
        return importFailureMessage(ImageFileResult::TooLarge, limits.maxWidth, limits.maxHeight);
    return {};
}

int setEntryOf(PictureKind kind, int index)
{
    switch (kind) {
    case PictureKind::Monster:
    // Espers are mapped to their set entry by MonsterPictures, since they follow the monsters in
    // one set.
    case PictureKind::Esper: return MonsterPictures::entryOf(kind, index);
    case PictureKind::Portrait: return index;
    case PictureKind::Character:
    case PictureKind::Sprite:
    // The three character kinds only break here, so that every kind is named in the switch and
    // they all reach the call after it.
    case PictureKind::Vehicles: break;
    }
    return characterEntryOf(kind, index);
}

std::unique_ptr<KindPictures> editedKindPictures(PictureKind kind, EditedSets sets)
{
    switch (kind) {
    case PictureKind::Monster:
    case PictureKind::Esper: return std::make_unique<MonsterPictures>(kind, sets.monsters);
    case PictureKind::Portrait: return std::make_unique<PortraitPictures>(sets.portraits);
    case PictureKind::Character:
    case PictureKind::Sprite:
    case PictureKind::Vehicles: break;
    }
    return std::make_unique<CharacterPictures>(kind, sets.characters);
}

std::unique_ptr<const KindPictures> kindPictures(PictureKind kind, PictureSets sets)
{
    // Only the const side of what is made here can be reached through the pointer
    // returned, so the sets are never changed through it.
    return editedKindPictures(kind, {const_cast<MonsterSet&>(sets.monsters), const_cast<PortraitSet&>(sets.portraits),
                                     const_cast<CharacterSpriteSet&>(sets.characters)});
}
