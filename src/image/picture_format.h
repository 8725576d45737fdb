#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/file_order_load.h"
#include "image/image_file_result.h"
#include "image/indexed_image.h"
#include "image/rgba_image.h"

// One picture file format the program reads and writes. Every place that picks a
// reader or a writer, or lists the formats (file dialogs, the command line), takes
// them from this one table, so a format is added in one place.
struct PictureFormat {
    using IndexedReader = ImageFileResult (*)(IndexedImage&, std::span<const uint8_t>, int maxColors, int maxWidth,
                                              int maxHeight);
    using OrderReader = FileOrderLoad (*)(IndexedImage&, std::span<const uint8_t>, int maxColors, int maxWidth,
                                          int maxHeight);
    using RgbaReader = ImageFileResult (*)(RgbaImage&, std::span<const uint8_t>, int maxWidth, int maxHeight);
    using Writer = bool (*)(const IndexedImage&, const std::string& path, int32_t width, int32_t height);

    const char* name;      // "PNG"
    const char* extension; // ".png": the name alone decides a file's format
    IndexedReader read;
    OrderReader readKeepingColourOrder;
    RgbaReader readRgba;
    Writer write;
};

// PNG, BMP, PCX, GIF: the order the dialogs and the command line list them in.
const std::vector<PictureFormat>& pictureFormats();

// The format a file name's extension (any letter case) names, or null.
const PictureFormat* pictureFormatFor(const std::string& fileName);

// "*.png;*.bmp;*.pcx;*.gif" for a file dialog, and "png, bmp, pcx, gif" for a message.
std::string pictureFormatPatterns();
std::string pictureFormatList();
