#include "rom/exchange/portrait_pictures.h"

#include "rom/entry_names.h"
#include "rom/exchange/export_pictures.h"

std::string PortraitPictures::name(int index) const
{
    return portraitNames[size_t(index)];
}

IndexedImage PortraitPictures::exportedPicture(int index) const
{
    return portraitPicture(portraits_, index);
}

ImportTarget PortraitPictures::importTarget(int index) const
{
    return portraitImportTarget(portraits_, index);
}
