#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "image/file_order_load.h"
#include "image/image_file_result.h"
#include "image/indexed_image.h"
#include "image/rgba_image.h"

// GIF files (GIF87a and GIF89a) through giflib. Only the first image is read, with
// its local colour table or else the global one, interlaced or not; later images are
// not looked at. The picture is the logical screen, widened to hold the whole first
// image where that reaches past it; pixels outside the image are its transparent
// index, or index 0 without one. A file whose table has 16 entries or fewer keeps it
// as palette entries 0..n-1, in order; a larger table gives a palette of the colours
// used in order of first appearance. The colour of the transparent index (graphic
// control extension) is moved to index 0. A file without a colour table, or with
// damaged or cut-off image data, is NotAnImage.
ImageFileResult ReadGif(IndexedImage& image, const std::string& path, int maxColors, int maxWidth, int maxHeight);
ImageFileResult ReadGif(IndexedImage& image, std::span<const uint8_t> file, int maxColors, int maxWidth,
                        int maxHeight);

// Reads the same first image with all its colours, for an import that reduces them or
// fits them to a palette: the transparent index (and the screen around the image that
// shows it) has alpha 0, everything else is opaque. No colour limit; sizes and file
// errors as ReadGif.
ImageFileResult ReadGifRgba(RgbaImage& picture, std::span<const uint8_t> file, int maxWidth, int maxHeight);

// Reads the first image keeping the file's own indices and its colour table in order
// (black past a short table); the transparent index changes nothing. File errors and
// size limits as ReadGif.
FileOrderLoad ReadGifKeepingColourOrder(IndexedImage& image, std::span<const uint8_t> file, int maxColors,
                                        int maxWidth, int maxHeight);

// Writes the top-left width x height block as a GIF89a file: one image, a global
// table of the picture's colorCount colours padded with black to the next power of
// two (2 at least), index 0 transparent. Returns true when the file was written;
// false when the file or the library structures cannot be made, or the block does not fit (more than 16 colours,
// an index at or above colorCount).
bool WriteGif(const IndexedImage& image, const std::string& path, int32_t width, int32_t height);
