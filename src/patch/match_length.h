#pragma once

#include <cstddef>
#include <cstdint>
#include <bit>
#include <cstring>

// How many bytes from a and b agree, up to limit. Compares eight bytes at a time:
// the encoders run this over whole ROMs of mostly unchanged bytes. The two ranges may
// overlap (a run compared with itself one byte on).
inline size_t matchLength(const uint8_t* a, const uint8_t* b, size_t limit)
{
    size_t length = 0;
    while (limit - length >= 8) {
        uint64_t wordA = 0;
        uint64_t wordB = 0;
        std::memcpy(&wordA, a + length, 8);
        std::memcpy(&wordB, b + length, 8);
        const uint64_t differing = wordA ^ wordB;
        if (differing != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return length + size_t(__builtin_ctzll(differing) / 8);
            break;
        }
        length += 8;
    }
    while (length < limit && a[length] == b[length])
        ++length;
    return length;
}
