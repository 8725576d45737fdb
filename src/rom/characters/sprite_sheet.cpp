/*
 * Lays an entry's pictures out on one grid sheet and maps sheet points back to pictures.
 * sheetGeometry picks the grid, composeSpriteSheet draws each picture at its place in the entry's
 * display colours, and pictureAt inverts that placement.
 */
#include "rom/characters/sprite_sheet.h"

#include <algorithm>

#include "rom/characters/character_sprite_set.h"

namespace {

constexpr int posesPerRow = 8;

} // namespace

int SheetGeometry::pictureAt(int x, int y, int pictureCount) const
{
    // y is not bounded here: a point below the last row gives a number the count check rejects.
    if (x < 0 || y < 0 || pictureWidth <= 0 || pictureHeight <= 0 || x >= columns * pictureWidth)
        return -1;
    const int number = (y / pictureHeight) * columns + x / pictureWidth;
    return number < pictureCount ? number : -1;
}

SheetGeometry sheetGeometry(const CharacterSpriteSet& set, int entry)
{
    SheetGeometry geometry;
    if (CharacterSpriteSet::isCharacter(entry)) {
        // Characters always use the fixed grid of 16x24 poses, eight per row.
        geometry = {spriteSheetSize, spriteSheetSize, spriteSheetFramesHeight, posesPerRow, 16, 24};
        return geometry;
    }
    const int count = set.pictureCount(entry);
    if (count == 0)
        return geometry;
    const SpritePicture& first = set.sprites[size_t(entry)].pictures[0];
    geometry.pictureWidth = first.width;
    geometry.pictureHeight = first.height;
    // The first picture's size is used for every cell; there is at least one column even when that
    // picture is wider than the sheet.
    geometry.columns = std::max(1, std::min(count, spriteSheetSize / first.width));
    geometry.width = geometry.columns * first.width;
    // Rows round up: 10 pictures in 4 columns take 3 rows.
    geometry.height = ((count + geometry.columns - 1) / geometry.columns) * first.height;
    geometry.usedHeight = geometry.height;
    return geometry;
}

IndexedImage composeSpriteSheet(const CharacterSpriteSet& set, int entry)
{
    IndexedImage sheet;
    const SheetGeometry geometry = sheetGeometry(set, entry);
    if (!CharacterSpriteSet::validEntry(entry) || geometry.width == 0 || !sheet.Create(geometry.width, geometry.height))
        return sheet;
    const auto& colours = set.displayPalette(entry);
    for (int i = 0; i < 16; ++i)
        sheet.SetPaletteEntry(uint8_t(i), colours[size_t(i)]);
    for (int p = 0; p < set.pictureCount(entry); ++p) {
        const IndexedImage picture = set.picture(entry, p);
        const int left = geometry.pictureX(p);
        const int top = geometry.pictureY(p);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                sheet.setPixel(left + x, top + y, picture.pixel(x, y));
    }
    return sheet;
}
