#include "patch/crc32.h"

#include <algorithm>
#include <zlib.h>

uint32_t crc32Of(std::span<const uint8_t> bytes)
{
    // zlib takes a length of type uInt; feed longer spans in pieces.
    constexpr size_t piece = size_t(1) << 30;
    uLong crc = crc32(0L, Z_NULL, 0);
    for (size_t done = 0; done < bytes.size();) {
        const size_t count = std::min(piece, bytes.size() - done);
        crc = crc32(crc, bytes.data() + done, uInt(count));
        done += count;
    }
    return uint32_t(crc);
}
