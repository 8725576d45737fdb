#pragma once

#include <cstdint>
#include <span>

// The CRC-32 both patch formats' tools use (zlib's, the one of ZIP and PNG).
uint32_t crc32Of(std::span<const uint8_t> bytes);
