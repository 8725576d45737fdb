/*
 * Unpacks packed index rows and completes loads that keep a file's own indices: it checks them
 * against the colour limit and installs the file's table, or reports why no order is kept.
 */
#include "image/file_colour_order.h"

#include <algorithm>

void unpackIndexRow(const uint8_t* packed, int bits, uint8_t* out, int32_t width)
{
    if (bits == 8) {
        std::copy_n(packed, width, out);
        return;
    }
    const int perByte = 8 / bits;
    const unsigned valueMask = (1u << bits) - 1;
    for (int32_t x = 0; x < width; ++x) {
        // With 4 bits, x = 0 gives shift 4 (the high nibble) and x = 1 gives shift 0; with 1 bit,
        // x = 0 reads bit 7.
        const int shift = 8 - bits * (1 + x % perByte);
        out[x] = uint8_t((packed[x / perByte] >> shift) & valueMask);
    }
}

FileOrderLoad keepFileOrder(IndexedImage& image, std::span<const RgbColor> table, int maxColors)
{
    FileOrderLoad load;
    // An empty picture gives -1, so no index exceeds the limit and colorCount rests on the table
    // alone.
    load.highestIndex = image.pixels.empty() ? -1 : *std::max_element(image.pixels.begin(), image.pixels.end());
    if (load.highestIndex >= maxColors) {
        load.order = ColourOrderResult::IndexBeyondLimit;
        load.reason = "The file uses colour index " + std::to_string(load.highestIndex) + "; this picture can hold only " +
                      std::to_string(maxColors) + (maxColors == 1 ? " colour." : " colours.");
        return load;
    }
    const size_t entries = std::min(table.size(), image.palette.size());
    for (size_t i = 0; i < image.palette.size(); ++i)
        image.palette[i] = i < entries ? table[i] : RgbColor(0, 0, 0);
    // Example: a 4-entry table, maxColors 16 and highest index 6 give colorCount 7, with entries 4
    // to 6 black.
    image.colorCount = std::max(std::min(int(entries), maxColors), load.highestIndex + 1);
    return load;
}

FileOrderLoad notPalettedLoad()
{
    FileOrderLoad load;
    load.order = ColourOrderResult::NotPaletted;
    load.reason = "The file has no colour table, so there is no colour order to keep.";
    return load;
}

FileOrderLoad failedFileOrderLoad(ImageFileResult result)
{
    FileOrderLoad load;
    load.fileResult = result;
    return load;
}
