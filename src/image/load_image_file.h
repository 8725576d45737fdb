#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "image/file_order_load.h"
#include "image/image_file_result.h"
#include "image/indexed_image.h"
#include "image/rgba_image.h"

// Reads a picture with the reader its name's extension picks (.bmp, .pcx, .png, .gif,
// in any letter case). Only the name decides: a PNG file named .bmp goes to the BMP
// reader and is NotAnImage. A name without one of the four is NotAnImage and the
// file is not opened.
ImageFileResult LoadImageFile(IndexedImage& image, const std::string& path, int32_t maxColors, int32_t maxWidth,
                              int32_t maxHeight);

// The same choice of reader, keeping a paletted file's own indices and its colour
// table in the file's order (index 0 stays index 0) instead of numbering colours by
// first appearance. When fileResult is Ok and order Kept: pixels are the file's
// indices, palette[i] the file's table entry i (black past its end) and colorCount
// the table's length within maxColors, but at least highestIndex + 1. A file without
// a table is NotPaletted, one with an index at or above maxColors IndexBeyondLimit,
// each with `reason` for the user; neither falls back to another order. Size limits
// and file errors as LoadImageFile. On anything but Kept the caller discards the
// picture.
FileOrderLoad LoadImageFileKeepingColourOrder(IndexedImage& image, const std::string& path, int32_t maxColors,
                                              int32_t maxWidth, int32_t maxHeight);

// The same choice of reader, reading the picture with all its colours (see ReadPngRgba
// and the others) for an import that reduces them or fits them to a palette: never
// TooManyColors; size limits, file errors and unknown names as LoadImageFile.
ImageFileResult LoadRgbaImageFile(RgbaImage& picture, const std::string& path, int32_t maxWidth, int32_t maxHeight);

// The three readers on a file's bytes already in memory (a picture from the
// clipboard, a file read once for two readings); `name` picks the reader as a path's
// extension does.
ImageFileResult LoadImageBytes(IndexedImage& image, const std::string& name, std::span<const uint8_t> bytes,
                               int32_t maxColors, int32_t maxWidth, int32_t maxHeight);
FileOrderLoad LoadImageBytesKeepingColourOrder(IndexedImage& image, const std::string& name,
                                               std::span<const uint8_t> bytes, int32_t maxColors, int32_t maxWidth,
                                               int32_t maxHeight);
ImageFileResult LoadRgbaImageBytes(RgbaImage& picture, const std::string& name, std::span<const uint8_t> bytes,
                                   int32_t maxWidth, int32_t maxHeight);
