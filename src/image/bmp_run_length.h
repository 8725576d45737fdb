#pragma once

#include <cstdint>
#include <span>

// The run-length data of an RLE8 (8 bits per pixel) or RLE4 (4 bits) BMP file,
// decoded into the rows an uncompressed file of the same depth holds: bottom line
// first, each line `stride` bytes (the width's pixels padded to whole 32-bit words),
// 4-bit pixels two to a byte with the left one in the high bits. `rows` holds
// stride x height bytes and comes in all 0, so pixels the data never sets stay 0.
// The data is read to its end-of-bitmap escape or to its end, never further.
//
// False when the data is damaged: it ends inside a code, ends before every line is
// finished without an end-of-bitmap escape, or names a pixel past the line's stored
// length or above the top line. Pixels between the width and the stored length land
// in the line's padding, which no reader looks at. Nothing is written outside `rows`.
bool DecodeBmpRunLength(std::span<const uint8_t> data, int bitsPerPixel, int32_t width, int32_t height,
                        std::span<uint8_t> rows);
