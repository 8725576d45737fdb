#pragma once

#include <cstdint>
#include <string>

#include "image/indexed_image.h"

// Writes the top-left width x height block of a picture with the writer its name's
// extension picks (.bmp, .pcx, .png, .gif, in any letter case). Like the writers it
// returns true when the file was written; false for an unknown extension, a block of more than 16 colours, or a
// file that cannot be written.
bool WriteImageFile(const IndexedImage& image, const std::string& path, int32_t width, int32_t height);
