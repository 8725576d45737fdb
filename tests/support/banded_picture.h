#pragma once

#include <string>

#include "image/indexed_image.h"

// A test picture of `colours` colours (at most 16) in diagonal bands: pixel (x, y) is
// colour (x / 3 + y / 5) mod colours, colour i is (8 i, 248 - 8 i, 16 (i mod 8)) and
// colour 0 black. No picture of the sample ROM looks like it, so importing it always
// changes what it replaces.
IndexedImage bandedPicture(int width, int height, int colours);

// Writes bandedPicture to path in the format its extension asks for; false when the
// file could not be written.
bool writeBandedPicture(const std::string& path, int width, int height, int colours);
