#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Reads a patch front to back without ever leaving it: each read reports whether
// the bytes were there, and a failed read moves nothing.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t position() const { return position_; }
    size_t remaining() const { return bytes_.size() - position_; }

    bool readByte(uint8_t& value);
    // A big-endian number of byteCount bytes (1 to 4), as IPS stores them.
    bool readBigEndian(int byteCount, uint32_t& value);
    // A BPS variable-length number; false also for a code longer than 64 bits hold.
    bool readNumber(uint64_t& value);
    bool readSpan(uint64_t count, std::span<const uint8_t>& taken);
    bool skip(uint64_t count);

private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};
