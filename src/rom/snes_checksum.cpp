/*
 * Reads, computes and rewrites the checksum pair in the game's internal header. computedChecksum
 * sums the game image according to its size and counts the stored pair as bytes summing to 0x1FE.
 * That lets checksumAgrees compare like with like, and lets writeChecksum write a result that
 * stays right. keepChecksumRight writes only when the image as found already agreed.
 */
#include "rom/snes_checksum.h"

#include "rom/rom_image.h"

namespace {

constexpr int64_t mebibyte = 1024 * 1024;

uint32_t sumOf(const RomImage& rom, uint32_t from, uint32_t count)
{
    const std::vector<uint8_t>& bytes = rom.fileBytes();
    const int64_t start = rom.filePosition(from);
    uint32_t sum = 0;
    // Indices are file positions, so the copier header is skipped.
    for (int64_t i = start; i < start + int64_t(count); ++i)
        sum += bytes[size_t(i)];
    return sum;
}

uint32_t storedPairSum(const RomImage& rom)
{
    uint8_t pair[4] = {};
    // It is called only after the size check, so the four bytes at 0xFFDC lie inside the image.
    rom.readExact(SnesChecksum::complementOffset, pair, sizeof pair);
    return uint32_t(pair[0]) + pair[1] + pair[2] + pair[3];
}

} // namespace

std::optional<SnesChecksum> storedChecksum(const RomImage& rom)
{
    uint8_t pair[4];
    if (!rom.readExact(SnesChecksum::complementOffset, pair, sizeof pair))
        return std::nullopt;
    // For example, bytes 34 12 CB ED at 0xFFDC give complement 0x1234 and checksum 0xEDCB.
    return SnesChecksum{uint16_t(pair[2] | pair[3] << 8), uint16_t(pair[0] | pair[1] << 8)};
}

std::optional<SnesChecksum> computedChecksum(const RomImage& rom)
{
    const int64_t gameSize = rom.size() - (rom.copierHeader() ? int64_t(copierHeaderSize) : 0);
    uint32_t sum = 0;
    if (gameSize == 4 * mebibyte)
        sum = sumOf(rom, 0, uint32_t(4 * mebibyte));
    else if (gameSize == 3 * mebibyte)
        sum = sumOf(rom, 0, uint32_t(2 * mebibyte)) + 2 * sumOf(rom, uint32_t(2 * mebibyte), uint32_t(mebibyte));
    else
        return std::nullopt;
    // Whatever the pair holds now, a right pair's four bytes sum to 0xFF + 0xFF (the
    // header lies in the first 2 MiB, counted once): count that instead, so the
    // checksum does not depend on the pair it is written into.
    sum = sum - storedPairSum(rom) + 0x1FE;
    // Only the low 16 bits are kept. For checksum 0xEDCB the pair's bytes are CB ED 34 12, which
    // sum to 0x1FE, as the adjustment above assumes.
    const uint16_t checksum = uint16_t(sum);
    return SnesChecksum{checksum, uint16_t(checksum ^ 0xFFFF)};
}

bool checksumAgrees(const RomImage& rom)
{
    const std::optional<SnesChecksum> stored = storedChecksum(rom);
    const std::optional<SnesChecksum> computed = computedChecksum(rom);
    return stored && computed && *stored == *computed;
}

bool writeChecksum(RomImage& rom)
{
    const std::optional<SnesChecksum> computed = computedChecksum(rom);
    if (!computed)
        return false;
    const uint8_t pair[4] = {uint8_t(computed->complement), uint8_t(computed->complement >> 8),
                             uint8_t(computed->checksum), uint8_t(computed->checksum >> 8)};
    // The order is low byte first, with the complement before the checksum, matching what
    // storedChecksum reads back.
    return rom.writeAt(SnesChecksum::complementOffset, pair, sizeof pair);
}

bool keepChecksumRight(const RomImage& asFound, RomImage& saved)
{
    // A disagreeing pair, or an unsupported size, leaves saved untouched and returns false.
    return checksumAgrees(asFound) && writeChecksum(saved);
}
