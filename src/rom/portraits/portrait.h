#pragma once

#include <array>
#include <cstdint>

#include "image/indexed_image.h"

// One 40x40, 16-colour character portrait: its pixels and which shared palette it
// uses. The pixels are palette indices only; the colours stay in the set's palettes
// (see PortraitSet::picture), so `image`'s own palette is never written.
struct Portrait {
    static constexpr int side = 40;
    static constexpr int tileCount = 25;
    static constexpr size_t blockSize = tileCount * 32; // 800 bytes, 4 bits per pixel

    IndexedImage image;
    uint8_t paletteIndex = 0;
};
