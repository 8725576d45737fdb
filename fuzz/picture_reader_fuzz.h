#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "image/colour_reduction.h"
#include "image/file_order_load.h"
#include "image/image_file_result.h"
#include "image/indexed_image.h"
#include "image/rgba_image.h"

// Runs one picture reader on the fuzzer's bytes with limits large enough to reach
// every decoder, and checks what a successful read promises its callers.
template <typename Reader>
int fuzzPictureReader(Reader read, const uint8_t* data, size_t size)
{
    constexpr int maxColors = 256, maxSize = 512;
    IndexedImage image;
    const ImageFileResult result = read(image, std::span<const uint8_t>(data, size), maxColors, maxSize, maxSize);
    if (result == ImageFileResult::Ok) {
        if (image.width <= 0 || image.height <= 0 || image.width > maxSize || image.height > maxSize)
            __builtin_trap();
        if (image.pixels.size() != size_t(image.width) * size_t(image.height))
            __builtin_trap();
        if (image.colorCount < 1 || image.colorCount > maxColors)
            __builtin_trap();
        for (uint8_t index : image.pixels) {
            if (index >= image.colorCount)
                __builtin_trap();
        }
    }
    return 0;
}

// Runs a reader that keeps the file's colour order, with a 16-colour limit so that
// both the kept and the refused outcome are reached, and checks what each promises.
template <typename Reader>
int fuzzKeepingOrderReader(Reader read, const uint8_t* data, size_t size)
{
    constexpr int maxColors = 16, maxSize = 512;
    IndexedImage image;
    const FileOrderLoad load = read(image, std::span<const uint8_t>(data, size), maxColors, maxSize, maxSize);
    if (load.fileResult == ImageFileResult::TooManyColors)
        __builtin_trap();
    if (load.fileResult == ImageFileResult::Ok && load.order == ColourOrderResult::IndexBeyondLimit &&
        load.highestIndex < maxColors)
        __builtin_trap();
    if (!load.kept())
        return 0;
    if (image.width <= 0 || image.height <= 0 || image.width > maxSize || image.height > maxSize)
        __builtin_trap();
    if (image.pixels.size() != size_t(image.width) * size_t(image.height))
        __builtin_trap();
    if (image.colorCount < 1 || image.colorCount > maxColors || load.highestIndex >= image.colorCount)
        __builtin_trap();
    for (uint8_t index : image.pixels) {
        if (index > load.highestIndex)
            __builtin_trap();
    }
    return 0;
}

// Runs a reader of all the file's colours, checks what a successful read promises,
// and maps the picture onto a small palette as an import does: the background, and
// only the background, becomes colour 0.
template <typename Reader>
int fuzzRgbaReader(Reader read, const uint8_t* data, size_t size)
{
    constexpr int maxSize = 512;
    RgbaImage picture;
    const ImageFileResult result = read(picture, std::span<const uint8_t>(data, size), maxSize, maxSize);
    if (result == ImageFileResult::TooManyColors)
        __builtin_trap();
    if (result != ImageFileResult::Ok)
        return 0;
    if (picture.width <= 0 || picture.height <= 0 || picture.width > maxSize || picture.height > maxSize)
        __builtin_trap();
    if (picture.pixels.size() != size_t(picture.width) * size_t(picture.height))
        __builtin_trap();
    const RgbColor palette[] = {RgbColor(0, 0, 0), RgbColor(255, 0, 0), RgbColor(0, 255, 0), RgbColor(0, 0, 255)};
    const ColourReduction mapped = mapOntoPalette(picture, palette, size % 2 == 0);
    const FigureMask mask = separateFigure(picture);
    if (!mapped.ok || mapped.picture.pixels.size() != picture.pixels.size())
        __builtin_trap();
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if ((mapped.picture.pixels[i] == 0) == mask.isFigure(i) || mapped.picture.pixels[i] > 3)
            __builtin_trap();
    }
    return 0;
}
