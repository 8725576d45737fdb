#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "image/file_order_load.h"
#include "image/image_file_result.h"
#include "image/indexed_image.h"
#include "image/rgba_image.h"

// Windows BMP files: read uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel (16 and
// 32 also with channel masks) and run-length 4 and 8-bit files (RLE4, RLE8, bottom-up
// only; damaged run-length data is NotAnImage), with 40, 52, 56, 108 or 124-byte
// information headers, bottom-up or top-down. A 4-bit file keeps its own colour table
// as palette entries; every other depth gets a palette of the colours used, in order
// of first appearance. On any result but Ok the caller discards the picture.
ImageFileResult ReadBmp(IndexedImage& image, const std::string& path, int maxColors, int maxWidth, int maxHeight);
ImageFileResult ReadBmp(IndexedImage& image, std::span<const uint8_t> file, int maxColors, int maxWidth,
                        int maxHeight);

// Reads the same files with all their colours, for an import that reduces them or
// fits them to a palette: no colour limit, sizes as ReadBmp. A 16-bit file with an
// alpha mask, and a 32-bit file with one or with a fourth byte that is not 0
// everywhere, keep their alpha; everything else is opaque.
ImageFileResult ReadBmpRgba(RgbaImage& picture, std::span<const uint8_t> file, int maxWidth, int maxHeight);

// Reads a 1, 4 or 8-bit file (run-length or not) keeping its own indices and its colour table in order
// (all biClrUsed entries, black past a short table); 16, 24 and 32-bit files are
// NotPaletted. File errors and size limits as ReadBmp.
FileOrderLoad ReadBmpKeepingColourOrder(IndexedImage& image, std::span<const uint8_t> file, int maxColors,
                                        int maxWidth, int maxHeight);

// Writes the top-left width x height block as a 4-bit file with a 16-entry colour
// table. Returns true when the file was written; false when it cannot be, or the
// block does not fit a 16-colour file (more than 16 colours, an index of 16 or more).
bool WriteBmp(const IndexedImage& image, const std::string& path, int32_t width, int32_t height);
