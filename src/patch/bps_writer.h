#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Writes a BPS patch ("BPS1"): the source and target sizes, empty metadata, the
// actions in target order, then the CRC-32s of source, target and patch. The writer
// keeps the two relative offsets that SourceCopy and TargetCopy are coded against,
// so a caller names absolute positions. A length of 0 writes nothing (the format
// cannot express it).
class BpsWriter {
public:
    BpsWriter(uint64_t sourceSize, uint64_t targetSize);

    // The next `length` target bytes are the source bytes at the same position.
    void sourceRead(uint64_t length);
    // The next target bytes are these, carried in the patch.
    void targetRead(std::span<const uint8_t> bytes);
    // The next `length` target bytes are the source bytes from sourceOffset.
    void sourceCopy(uint64_t sourceOffset, uint64_t length);
    // The next `length` target bytes repeat the target from targetOffset, which lies
    // before the current position (the copy may overlap what it writes).
    void targetCopy(uint64_t targetOffset, uint64_t length);

    // Appends the three checksums and hands over the patch.
    std::vector<uint8_t> finish(uint32_t sourceCrc, uint32_t targetCrc);

    // Bytes a number takes in the format's variable-length code, and the cost of an
    // action header and of a relative offset, for an encoder weighing its choices.
    static int numberSize(uint64_t value);
    static int actionSize(uint64_t length) { return numberSize((length - 1) << 2); }
    static int offsetSize(uint64_t from, uint64_t to);

    // Where the next SourceCopy or TargetCopy reads when it names no new offset.
    uint64_t sourceCopyPosition() const { return sourceRelative_; }
    uint64_t targetCopyPosition() const { return targetRelative_; }

private:
    enum Action : uint8_t { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

    void putNumber(uint64_t value);
    void putAction(Action action, uint64_t length);
    void putOffsetChange(uint64_t& relative, uint64_t offset);
    void putWord32(uint32_t value);

    std::vector<uint8_t> bytes_;
    uint64_t sourceRelative_ = 0;
    uint64_t targetRelative_ = 0;
};
