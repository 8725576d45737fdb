#include "rom/exchange/character_pictures.h"

#include "rom/characters/sprite_sheet.h"

std::string CharacterPictures::name(int index) const
{
    return CharacterSpriteSet::entryName(characterEntryOf(kind_, index));
}

IndexedImage CharacterPictures::exportedPicture(int index) const
{
    return composeSpriteSheet(characters_, characterEntryOf(kind_, index));
}

ImportTarget CharacterPictures::importTarget(int index) const
{
    return characterImportTarget(characters_, characterEntryOf(kind_, index));
}
