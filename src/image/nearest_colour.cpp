#include "image/nearest_colour.h"

#include <array>
#include <cstdint>

int nearestColourIndex(RgbColor colour, std::span<const RgbColor> colours, int first)
{
    int best = first;
    int64_t bestDistance = INT64_MAX;
    for (int i = first; i < int(colours.size()); ++i) {
        const int dr = int(colour.red) - colours[size_t(i)].red;
        const int dg = int(colour.green) - colours[size_t(i)].green;
        const int db = int(colour.blue) - colours[size_t(i)].blue;
        const int64_t distance = int64_t(dr) * dr + int64_t(dg) * dg + int64_t(db) * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

IndexedImage mapOntoColours(const IndexedImage& picture, std::span<const RgbColor> colours)
{
    IndexedImage mapped;
    if (!picture.hasPixels() || colours.size() < 2 || mapped.Create(picture.width, picture.height))
        return mapped;
    for (size_t i = 0; i < colours.size() && i < mapped.palette.size(); ++i)
        mapped.palette[i] = colours[i];
    mapped.colorCount = int32_t(colours.size());
    // Each of the picture's 256 indices maps once, whatever the picture's size.
    std::array<uint8_t, 256> target{};
    for (int index = 1; index < 256; ++index)
        target[size_t(index)] = uint8_t(nearestColourIndex(picture.palette[size_t(index)], colours, 1));
    for (size_t p = 0; p < picture.pixels.size(); ++p)
        mapped.pixels[p] = target[picture.pixels[p]];
    return mapped;
}
