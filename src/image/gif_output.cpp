/*
 * Collects giflib's encoder output in a std::vector held as user data, reporting an allocation
 * failure as zero bytes taken.
 */
#include "image/gif_output.h"

#include <cstdint>
#include <new>
#include <vector>

int appendGifBytes(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return length;
}
