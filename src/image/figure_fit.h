#pragma once

#include <cstdint>

#include "image/figure_mask.h"
#include "image/indexed_image.h"
#include "image/rgb_color.h"
#include "image/rgba_image.h"

// The steps reduceColours and mapOntoPalette share once the figure is known.

// The mean squared difference of the figure's pixels from their colours in `fitted`,
// per channel (0 without figure pixels).
double figureMeanSquaredError(const RgbaImage& picture, const FigureMask& mask, const IndexedImage& fitted);

// How many of the picture's palette entries its pixels use.
int coloursInUse(const IndexedImage& picture);
