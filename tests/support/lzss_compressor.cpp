/*
 * LZSS compression for the decoder's ring (lzssRingSize bytes, writing from lzssRingStart). Output
 * is a 2-byte little-endian total length, then groups of one flag byte and up to eight items. A
 * set flag bit means one literal byte; a clear bit means a 2-byte copy word. Each item takes the
 * longest match found over every ring position.
 */
#include "support/lzss_compressor.h"

#include <array>

#include "rom/backgrounds/lzss.h"

namespace {

constexpr size_t minMatch = 3;
// Stored as length - 3 in the copy word's top bits, so 34 is the largest and gives 31.
constexpr size_t maxMatch = 34;

// How many bytes from data[at] on a copy from ring position `source` reproduces.
// Byte i of the copy comes from the ring as it was unless the copy has already
// overwritten that position, in which case it is the byte written i - distance ago.
size_t matchLength(const std::array<uint8_t, lzssRingSize>& ring, size_t ringPosition, size_t source,
                   const std::vector<uint8_t>& data, size_t at)
{
    // How far behind the write position the source lies. With ringPosition 5 and source 3 the
    // distance is 2, so byte 2 of the copy repeats byte 0: "ab" copies as "ababab...".
    const size_t distance = (ringPosition + lzssRingSize - source) % lzssRingSize;
    size_t length = 0;
    // Stops at maxMatch or at the end of the input.
    while (length < maxMatch && at + length < data.size()) {
        const uint8_t copied = (distance > 0 && length >= distance) ? data[at + length - distance]
                                                                    : ring[(source + length) % lzssRingSize];
        if (copied != data[at + length])
            break;
        ++length;
    }
    return length;
}

} // namespace

std::vector<uint8_t> compressLzss(const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> block{0, 0};
    // Positions never written hold zero, so early copies may pull zeros from the ring.
    std::array<uint8_t, lzssRingSize> ring{};
    size_t ringPosition = lzssRingStart;
    size_t at = 0;
    while (at < data.size()) {
        // The flag byte is reserved first and its bits are set as literals follow.
        const size_t flagPosition = block.size();
        block.push_back(0);
        for (int bit = 0; bit < 8 && at < data.size(); ++bit) {
            size_t bestLength = 0;
            size_t bestSource = 0;
            // Stops early once a maxMatch is found. Only a strictly longer match replaces the
            // best, so ties keep the lowest source.
            for (size_t source = 0; source < lzssRingSize && bestLength < maxMatch; ++source) {
                const size_t length = matchLength(ring, ringPosition, source, data, at);
                if (length > bestLength) {
                    bestLength = length;
                    bestSource = source;
                }
            }
            size_t taken = 1;
            if (bestLength >= minMatch) {
                // The source goes in the low 11 bits and length - 3 above them. Source 0x7EE with
                // length 5 gives 0x17EE, written EE 17.
                const unsigned word = unsigned(bestSource) | unsigned(bestLength - minMatch) << 11;
                block.push_back(uint8_t(word & 0xFF));
                block.push_back(uint8_t(word >> 8));
                taken = bestLength;
            } else {
                block[flagPosition] |= uint8_t(1u << bit);
                block.push_back(data[at]);
            }
            // Feeds the emitted bytes into the ring just as decoding does, so the next search sees
            // the same history.
            for (size_t i = 0; i < taken; ++i) {
                ring[ringPosition] = data[at + i];
                ringPosition = (ringPosition + 1) % lzssRingSize;
            }
            at += taken;
        }
    }
    // The length counts the whole block, its own two bytes included.
    const size_t length = block.size();
    block[0] = uint8_t(length & 0xFF);
    block[1] = uint8_t(length >> 8);
    return block;
}
