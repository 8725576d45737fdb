#include "patch/bps_writer.h"

#include "patch/crc32.h"

BpsWriter::BpsWriter(uint64_t sourceSize, uint64_t targetSize)
{
    bytes_ = {'B', 'P', 'S', '1'};
    putNumber(sourceSize);
    putNumber(targetSize);
    putNumber(0); // no metadata
}

void BpsWriter::sourceRead(uint64_t length)
{
    if (length > 0)
        putAction(SourceRead, length);
}

void BpsWriter::targetRead(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return;
    putAction(TargetRead, bytes.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void BpsWriter::sourceCopy(uint64_t sourceOffset, uint64_t length)
{
    if (length == 0)
        return;
    putAction(SourceCopy, length);
    putOffsetChange(sourceRelative_, sourceOffset);
    sourceRelative_ = sourceOffset + length;
}

void BpsWriter::targetCopy(uint64_t targetOffset, uint64_t length)
{
    if (length == 0)
        return;
    putAction(TargetCopy, length);
    putOffsetChange(targetRelative_, targetOffset);
    targetRelative_ = targetOffset + length;
}

std::vector<uint8_t> BpsWriter::finish(uint32_t sourceCrc, uint32_t targetCrc)
{
    putWord32(sourceCrc);
    putWord32(targetCrc);
    putWord32(crc32Of(bytes_));
    return std::move(bytes_);
}

int BpsWriter::numberSize(uint64_t value)
{
    int size = 1;
    while (value >= 0x80) {
        value = (value >> 7) - 1;
        ++size;
    }
    return size;
}

int BpsWriter::offsetSize(uint64_t from, uint64_t to)
{
    const uint64_t distance = to >= from ? to - from : from - to;
    return numberSize(distance << 1);
}

// Seven bits a byte, low bits first, the last byte marked by its top bit. Each byte
// but the last also stands for one more unit of the next (the "minus one" below), so
// every number has exactly one code.
void BpsWriter::putNumber(uint64_t value)
{
    for (;;) {
        const uint8_t low = uint8_t(value & 0x7F);
        value >>= 7;
        if (value == 0) {
            bytes_.push_back(uint8_t(0x80 | low));
            return;
        }
        bytes_.push_back(low);
        --value;
    }
}

void BpsWriter::putAction(Action action, uint64_t length)
{
    putNumber(((length - 1) << 2) | action);
}

// A copy names its start as a signed change of the relative offset: the distance
// shifted left once, the sign in bit 0.
void BpsWriter::putOffsetChange(uint64_t& relative, uint64_t offset)
{
    if (offset >= relative)
        putNumber((offset - relative) << 1);
    else
        putNumber(((relative - offset) << 1) | 1);
    relative = offset;
}

void BpsWriter::putWord32(uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(uint8_t(value >> shift));
}
