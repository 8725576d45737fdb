/*
 * Builds the pictures that are exported: a monster's from its used pixel extent and its colour
 * table, and a portrait taken straight from its set.
 */
#include "rom/exchange/export_pictures.h"

#include <algorithm>

#include "rom/monsters/monster_graphic.h"
#include "rom/portraits/portrait_set.h"

IndexedImage monsterExportPicture(const MonsterGraphic& entry)
{
    const MonsterGraphic::PixelExtent extent = entry.usedExtent();
    IndexedImage picture;
    // At least 8x8, so an entry with an empty extent still yields one tile; if Create fails, the
    // empty picture is returned.
    if (!picture.Create(std::max(extent.width, 8), std::max(extent.height, 8)))
        return picture;
    for (int i = 0; i < entry.colourCount(); ++i)
        picture.SetPaletteEntry(uint8_t(i), entry.paletteColour(i));
    // Pixels are read over the whole padded size, not only the stored extent.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.setPixel(x, y, entry.getPixel(x, y));
    return picture;
}

IndexedImage portraitPicture(const PortraitSet& set, int portraitIndex)
{
    return set.picture(portraitIndex);
}
