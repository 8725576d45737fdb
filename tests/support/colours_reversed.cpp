/*
 * Reverses the palette order of colours 1 and up, and remaps each pixel so it shows the same
 * colour as before.
 */
#include "support/colours_reversed.h"

IndexedImage coloursReversed(const IndexedImage& picture)
{
    IndexedImage reordered;
    reordered.width = picture.width;
    reordered.height = picture.height;
    reordered.pixels = picture.pixels;
    reordered.colorCount = picture.colorCount;
    const int last = picture.colorCount - 1;
    // Palette and pixels use the same mapping i -> last + 1 - i. With four colours, last is 3:
    // index 1 becomes 3, 3 becomes 1, and 2 stays 2.
    for (int i = 1; i <= last; ++i)
        reordered.palette[size_t(i)] = picture.palette[size_t(last + 1 - i)];
    for (uint8_t& index : reordered.pixels)
        index = index == 0 ? 0 : uint8_t(last + 1 - index);
    return reordered;
}
