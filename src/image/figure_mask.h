#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/indexed_image.h"
#include "image/rgb_color.h"
#include "image/rgba_image.h"

// Which pixels of a picture are its figure and which its background, the game's
// transparent colour 0. A picture with transparency (a pixel of alpha below 128: a
// file's transparent colour or index reads as alpha 0) has those pixels as its
// background. A picture without any is opaque all over, and then the colour of its
// top-left pixel is the background wherever it occurs, the usual convention of sprite
// sheets. Every other pixel belongs to the figure.
struct FigureMask {
    static constexpr uint8_t opaqueFrom = 128;

    std::vector<uint8_t> figure; // one per pixel, row-major: 1 figure, 0 background
    // The colour colour 0 is given: the file's colour of the first background pixel
    // (the top-left colour of an opaque picture, a transparent colour's own colour).
    RgbColor background;
    size_t figurePixels = 0;

    bool isFigure(size_t pixel) const { return figure[pixel] != 0; }
};

FigureMask separateFigure(const RgbaImage& picture);

// Whether any pixel of the picture is other than colour 0, which the game shows as
// transparent: a monster without one vanishes in battle.
bool hasFigurePixel(const IndexedImage& picture);
