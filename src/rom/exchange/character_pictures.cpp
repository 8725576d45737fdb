#include "rom/exchange/character_pictures.h"

#include "rom/characters/sprite_sheet.h"
#include "rom/entry_names.h"

std::string CharacterPictures::name(int index) const
{
    return characterNames[size_t(index)];
}

IndexedImage CharacterPictures::exportedPicture(int index) const
{
    return composeSpriteSheet(characters_, index);
}

ImportTarget CharacterPictures::importTarget(int index) const
{
    return characterImportTarget(characters_, index);
}
