/*
 * Draws a square true-colour sprite made of a shaded sphere and a cape band, and writes RGBA
 * pictures to PNG with libpng. Each pixel's colour is computed from its position, with a small
 * hash-based grain added to each channel, so output is the same on every run. writeTrueColourPng
 * stands on its own and needs only a filled RgbaImage.
 */
#include "support/shaded_sprite.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

uint8_t channel(double value)
{
    // Rounds, then clamps to a byte: 255.6 gives 255, and -3.2 gives 0.
    return uint8_t(std::clamp(int(std::lround(value)), 0, 255));
}

// A little deterministic grain, so that neighbouring pixels rarely share a colour.
double grain(int x, int y)
{
    // Unsigned products wrap instead of overflowing, and * binds before ^. With (0,0) the hash is
    // 0 and the grain is -3. With (1,0) the hash is 73856093, which is 3 mod 7, so the grain is 0.
    // The range is -3 to +3.
    const unsigned hash = unsigned(x) * 73856093u ^ unsigned(y) * 19349663u;
    return double(hash % 7) - 3.0;
}

} // namespace

RgbaImage shadedSprite(int side, bool withAlpha)
{
    RgbaImage picture;
    picture.width = side;
    picture.height = side;
    const RgbaPixel background = withAlpha ? RgbaPixel{0, 0, 0, 0} : RgbaPixel{96, 160, 208, 255};
    picture.pixels.assign(size_t(side) * size_t(side), background);
    // With side 64 the sphere is centred at 28.8 with radius 20.48, so it spans rows about 8 to
    // 49.
    const double centre = side * 0.45;
    const double radius = side * 0.32;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            RgbaPixel& pixel = picture.pixel(x, y);
            // The cape: a band below the sphere, red fading into dark purple.
            if (y > side * 0.7 && y < side * 0.95 && x > side * 0.15 && x < side * 0.85) {
                // t runs from 0 at the top of the band to 1 at the bottom, taking red from 200 to
                // 80 and blue from 60 to 120. The cape is tested first, so it covers the sphere's
                // lower rim, and it stays opaque in both modes.
                const double t = (y - side * 0.7) / (side * 0.25);
                pixel = RgbaPixel{channel(200 - 120 * t + grain(x, y)), channel(40 + grain(y, x)),
                                  channel(60 + 60 * t + grain(x + 1, y)), 255};
                continue;
            }
            const double dx = x - centre;
            const double dy = y - centre;
            const double distance = std::sqrt(dx * dx + dy * dy);
            // Pixels farther than one past the radius keep the background.
            if (distance > radius + 1.0)
                continue;
            // Light from the upper left; a highlight; the shadow side darkens to blue.
            const double lit = std::clamp(1.0 - (dx + dy + radius) / (2.2 * radius), 0.0, 1.0);
            // A spot centred 0.4 radius up and left of the sphere's centre, 1 at its middle and 0
            // at 0.35 radius away, squared for a sharper falloff.
            const double highlight = std::pow(std::max(0.0, 1.0 - std::hypot(dx + radius * 0.4, dy + radius * 0.4) /
                                                                      (radius * 0.35)),
                                              2.0);
            pixel.red = channel(60 + 170 * lit + 80 * highlight + grain(x, y));
            pixel.green = channel(110 + 110 * lit + 80 * highlight + grain(y, x));
            pixel.blue = channel(70 + 60 * (1 - lit) + 80 * highlight + grain(x, y + 1));
            // The outermost ring is half covered: soft edge in alpha, or blended into
            // the background colour.
            const double cover = std::clamp(radius + 1.0 - distance, 0.0, 1.0);
            if (withAlpha) {
                pixel.alpha = channel(255 * cover);
            } else {
                pixel.red = channel(pixel.red * cover + background.red * (1 - cover));
                pixel.green = channel(pixel.green * cover + background.green * (1 - cover));
                pixel.blue = channel(pixel.blue * cover + background.blue * (1 - cover));
            }
        }
    }
    return picture;
}

bool writeTrueColourPng(const std::string& path, const RgbaImage& picture, bool keepAlpha)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // If either create call returns null, the write block is skipped and the result stays false.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Declared before the setjmp: libpng's error jump must not skip a destructor.
    std::vector<uint8_t> row;
    // volatile so its value is still reliable after libpng's longjmp returns to the setjmp.
    volatile bool written = false;
    // setjmp returns nonzero when libpng jumps back on an error, which skips the rest of the
    // writing.
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
                     keepAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < picture.height; ++y) {
            row.clear();
            for (int x = 0; x < picture.width; ++x) {
                const RgbaPixel& pixel = picture.pixel(x, y);
                // Three bytes per pixel, or four with alpha, matching the colour type in the
                // header: 32 pixels give 96 or 128 bytes.
                row.insert(row.end(), {pixel.red, pixel.green, pixel.blue});
                if (keepAlpha)
                    row.push_back(pixel.alpha);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    // Reached both after success and after an error jump, so the structs are released either way.
    png_destroy_write_struct(&png, &info);
    // A failed close, which can come from an unflushed write, also returns false.
    return std::fclose(file) == 0 && written;
}
