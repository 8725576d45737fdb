#pragma once

#include <cstddef>
#include <cstdint>

// The 512-byte block a copier puts before an SNES ROM image. ROM images come in
// multiples of 1 KiB, so a file 512 bytes past such a size carries the header: the
// rule patch tools use, and the ROM open's fallback when the image's own bytes do not
// tell.
inline constexpr size_t copierHeaderSize = 512;

constexpr bool hasCopierHeaderBySize(uint64_t fileSize)
{
    return fileSize % 1024 == copierHeaderSize;
}
