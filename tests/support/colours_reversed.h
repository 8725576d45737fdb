#pragma once

#include "image/indexed_image.h"

// The picture with colours 1 and up in reverse order, as a program that sorts a file's
// colour table writes it; colour 0 stays the transparent first entry. Every pixel
// shows the colour it showed.
IndexedImage coloursReversed(const IndexedImage& picture);
