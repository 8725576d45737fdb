#include "rom/exchange/monster_pictures.h"

#include "rom/exchange/export_pictures.h"
#include "rom/monsters/monster_set.h"

std::string MonsterPictures::name(int index) const
{
    return monsters_.graphic(entry(index)).name;
}

IndexedImage MonsterPictures::exportedPicture(int index) const
{
    return monsterExportPicture(monsters_.graphic(entry(index)));
}

ImportTarget MonsterPictures::importTarget(int index) const
{
    return monsterImportTarget(monsters_.graphic(entry(index)));
}
