#pragma once

#include "image/image_file_result.h"
#include "image/indexed_image.h"
#include "image/rgba_image.h"

// A picture read with all its colours, taken with its colours as they are (an import
// as in the file): colour 0 is the background as FigureMask finds it (every pixel of
// alpha below 128 when the file has such pixels, else the top-left pixel's colour),
// with the colour of its first pixel; the figure's colours follow in order of first
// appearance, each exact colour one number, and no figure pixel is colour 0, even one
// whose colour is the background's. A figure colour of a transparent pixel is never
// counted. TooManyColors (the picture left empty) when colour 0 and the figure's
// colours are more than maxColours.
ImageFileResult takeFileColours(const RgbaImage& picture, int maxColours, IndexedImage& out);

// Whether a picture read the ordinary way (LoadImageFile) shows the same picture as the
// file read with its colours, `read`: colour 0 exactly where takeFileColours puts it,
// and every other pixel in the file's colour. When it does, its own numbering of the
// colours stands.
bool agreesWithFileColours(const IndexedImage& plain, const RgbaImage& read);
