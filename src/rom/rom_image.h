#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "file/copier_header.h"

enum class CopierHeader { Headered, Unheadered, Unrecognised };

// A whole ROM file held in memory: its bytes, read once when it is opened, and whether
// they start with a 512-byte copier header. Data sets load from a const image and save
// into one; nothing below the ROM document touches the file itself. Reads and writes
// take ROM offsets (into the game image, past the header when there is one) and are
// bounds-checked: a read says how many bytes lay inside the file, and a write that
// would leave the file writes nothing, so no data set can read past the end or grow
// the file.
class RomImage {
public:
    RomImage() = default;
    RomImage(std::vector<uint8_t> fileBytes, bool copierHeader)
        : bytes_(std::move(fileBytes)), copierHeader_(copierHeader)
    {
    }

    bool copierHeader() const { return copierHeader_; }
    // The file's size, header included.
    int64_t size() const { return int64_t(bytes_.size()); }
    // The file's bytes as they would be written, header included.
    const std::vector<uint8_t>& fileBytes() const { return bytes_; }

    // File position of a ROM offset.
    int64_t filePosition(uint32_t romOffset) const
    {
        return int64_t(romOffset) + (copierHeader_ ? int64_t(copierHeaderSize) : 0);
    }

    // Copies the bytes of [romOffset, romOffset + count) that lie inside the file and
    // returns how many that were.
    size_t readAt(uint32_t romOffset, void* destination, size_t count) const;
    bool readExact(uint32_t romOffset, void* destination, size_t count) const
    {
        return readAt(romOffset, destination, count) == count;
    }
    // The same for a position in the file, header included.
    size_t readFileAt(int64_t filePosition, void* destination, size_t count) const;
    // False, and nothing written, when the range does not lie wholly inside the file.
    bool writeAt(uint32_t romOffset, const void* source, size_t count);
    // True when the file holds every byte of [romOffset, romOffset + count).
    bool holds(uint32_t romOffset, size_t count) const;

    bool operator==(const RomImage&) const = default;

    // Test seam, never set by the program: injectedFailingWrite = n makes the n-th
    // write from now on (into any image) fail, the way a data set's save would break
    // off midway. It switches itself off once it struck.
    static inline int injectedFailingWrite = 0;

private:
    std::vector<uint8_t> bytes_;
    bool copierHeader_ = false;
};

// Looks at ROM offset 0x20 in both possible placements, the headered one first: the
// game image holds 0xA2 there.
CopierHeader detectCopierHeader(const std::vector<uint8_t>& fileBytes);
