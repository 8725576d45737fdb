#pragma once

#include "image/indexed_image.h"

class CharacterSpriteSet;

// The picture an entry of the Characters page is exchanged as, its pictures in rows.
// The 22 characters: their 40 frames on a 128x128 sheet, frame f at
// (16 (f mod 8), 24 (f div 8)); the rows below the five rows of frames stay colour 0.
// Other sets: their pictures in the same way, eight 16x24 poses to a row, as many rows
// as they need; special pictures side by side; the vehicles one 128x128 picture.
constexpr int spriteSheetSize = 128;
// The height the five rows of 24-pixel frames take.
constexpr int spriteSheetFramesHeight = 5 * 24;

struct SheetGeometry {
    int width = 0;
    int height = 0;
    // What the pictures cover; a smaller imported picture blanks the rest of it.
    int usedHeight = 0;
    int columns = 1;
    int pictureWidth = 0;
    int pictureHeight = 0;

    int pictureX(int pictureNumber) const { return pictureWidth * (pictureNumber % columns); }
    int pictureY(int pictureNumber) const { return pictureHeight * (pictureNumber / columns); }
    // The picture at a point of the sheet; -1 for none.
    int pictureAt(int x, int y, int pictureCount) const;
};

SheetGeometry sheetGeometry(const CharacterSpriteSet& set, int entry);
// The sheet with the 16 colours the entry is drawn with.
IndexedImage composeSpriteSheet(const CharacterSpriteSet& set, int entry);
