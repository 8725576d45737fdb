#include "patch/byte_cursor.h"

bool ByteCursor::readByte(uint8_t& value)
{
    if (remaining() < 1)
        return false;
    value = bytes_[position_++];
    return true;
}

bool ByteCursor::readBigEndian(int byteCount, uint32_t& value)
{
    if (byteCount < 1 || byteCount > 4 || remaining() < size_t(byteCount))
        return false;
    value = 0;
    for (int i = 0; i < byteCount; ++i)
        value = (value << 8) | bytes_[position_++];
    return true;
}

// Low seven bits first; a byte without the top bit is followed by another, and
// stands for one more unit of that next byte's weight (see BpsWriter::putNumber).
bool ByteCursor::readNumber(uint64_t& value)
{
    constexpr int longestCode = 9; // 9 x 7 bits and the carries stay below 2^64
    const size_t start = position_;
    uint64_t number = 0;
    uint64_t weight = 1;
    for (int length = 1;; ++length) {
        uint8_t byte = 0;
        if (!readByte(byte)) {
            position_ = start;
            return false;
        }
        number += uint64_t(byte & 0x7F) * weight;
        if (byte & 0x80)
            break;
        if (length == longestCode) {
            position_ = start;
            return false;
        }
        weight <<= 7;
        number += weight;
    }
    value = number;
    return true;
}

bool ByteCursor::readSpan(uint64_t count, std::span<const uint8_t>& taken)
{
    if (count > remaining())
        return false;
    taken = bytes_.subspan(position_, size_t(count));
    position_ += size_t(count);
    return true;
}

bool ByteCursor::skip(uint64_t count)
{
    if (count > remaining())
        return false;
    position_ += size_t(count);
    return true;
}
