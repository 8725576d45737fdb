#pragma once

#include <cstddef>
#include <cstdint>

// The 512-byte block a copier puts before an SNES ROM image. Patch tools recognise it
// by the file size alone: ROM images come in multiples of 1 KiB, so a file 512 bytes
// past such a size carries the header. The patch library knows no game, so this rule
// is the one it uses.
constexpr size_t copierHeaderSize = 512;

constexpr bool hasCopierHeaderBySize(uint64_t fileSize)
{
    return fileSize % 1024 == copierHeaderSize;
}
