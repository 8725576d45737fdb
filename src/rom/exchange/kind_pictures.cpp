#include "rom/exchange/kind_pictures.h"

#include "rom/exchange/character_pictures.h"
#include "rom/exchange/monster_pictures.h"
#include "rom/exchange/portrait_pictures.h"

std::unique_ptr<KindPictures> kindPictures(PictureKind kind, PictureSets sets)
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
