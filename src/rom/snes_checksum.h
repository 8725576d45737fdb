#pragma once

#include <cstdint>
#include <optional>

class RomImage;

// The checksum pair of the game's internal header: the checksum at 0xFFDE and its
// complement at 0xFFDC (both little-endian), complement = checksum XOR 0xFFFF.
struct SnesChecksum {
    static constexpr uint32_t complementOffset = 0xFFDC;
    static constexpr uint32_t checksumOffset = 0xFFDE;

    uint16_t checksum = 0;
    uint16_t complement = 0;

    bool operator==(const SnesChecksum&) const = default;
};

// The pair as the image holds it; nothing when the image is too short.
std::optional<SnesChecksum> storedChecksum(const RomImage& rom);
// The pair the image's bytes call for: of 4 MiB the 16-bit sum of every byte; of
// 3 MiB the sum of the first 2 MiB plus twice the sum of the last 1 MiB (the console
// mirrors it to fill 4 MiB). The header's copy is counted as it would be written,
// with a pair summing to 0x1FE, so writing the result keeps it right. Nothing for
// any other size.
std::optional<SnesChecksum> computedChecksum(const RomImage& rom);
// Whether the stored pair is the one the bytes call for.
bool checksumAgrees(const RomImage& rom);
// Writes the pair the bytes call for; false, nothing written, for a size without one.
bool writeChecksum(RomImage& rom);

// A save keeps a right pair right: when `asFound` (the file before the save) held the
// pair its bytes call for, `saved` gets the pair its own bytes call for. A pair that
// was wrong, or a size without one, is left as it is. Returns whether it wrote.
bool keepChecksumRight(const RomImage& asFound, RomImage& saved);
