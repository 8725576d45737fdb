#pragma once

#include <span>

#include "image/indexed_image.h"
#include "image/rgb_color.h"

// The number of the colour in colours[first..] nearest to `colour`: the least sum of
// squared differences of the 8-bit red, green and blue values; a tie goes to the
// lower number. `first` must be below colours.size().
int nearestColourIndex(RgbColor colour, std::span<const RgbColor> colours, int first);

// The picture with its figure put onto the given colours without changing them: index
// 0 (transparent) stays 0, every other pixel takes the nearest of colours 1.. (never
// 0, so no figure pixel turns transparent). The result's palette is `colours`. This is
// mapOntoPalette (colour_reduction.h) with colour 0 as the background.
IndexedImage mapOntoColours(const IndexedImage& picture, std::span<const RgbColor> colours);
