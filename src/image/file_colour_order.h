#pragma once

#include <cstdint>
#include <span>

#include "image/file_order_load.h"
#include "image/indexed_image.h"

// The steps the BMP, PCX and PNG readers share when they keep a paletted file's own
// indices and colour table instead of numbering colours by first appearance.

// Unpacks one row of `bits`-bit indices (1, 2, 4 or 8), the leftmost pixel in the
// highest bits of each byte, as all three formats store them.
void unpackIndexRow(const uint8_t* packed, int bits, uint8_t* out, int32_t width);

// Completes a load whose pixels hold the file's indices. Refused (IndexBeyondLimit)
// when an index reaches maxColors; otherwise the palette becomes the file's table in
// its order, black past its end, and colorCount the table's length within maxColors,
// but at least the highest index + 1, so every pixel names a colour in use.
FileOrderLoad keepFileOrder(IndexedImage& image, std::span<const RgbColor> table, int maxColors);

// A file that was read whole but has no colour table.
FileOrderLoad notPalettedLoad();
// A file error or size limit that ended the read.
FileOrderLoad failedFileOrderLoad(ImageFileResult result);
