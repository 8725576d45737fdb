#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One pixel of a picture read with all its colours: 8-bit red, green, blue and alpha
// (0 fully transparent, 255 opaque), in that memory order, the order libimagequant
// takes.
struct RgbaPixel {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    friend constexpr bool operator==(const RgbaPixel&, const RgbaPixel&) = default;
};

static_assert(sizeof(RgbaPixel) == 4, "RgbaPixel must stay four bytes, as libimagequant reads them");

// A picture as the file shows it, before its colours are fitted to a game palette:
// width x height pixels, rows top to bottom. The readers fill it from true-colour and
// paletted files alike; a file's transparent colour or index comes out as alpha 0.
struct RgbaImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<RgbaPixel> pixels;

    const RgbaPixel& pixel(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    RgbaPixel& pixel(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
