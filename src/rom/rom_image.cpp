/*
 * Bounds-checked reads and writes on a ROM file held in memory. Each ROM offset becomes a file
 * position through filePosition, and that position is checked against the byte vector's size
 * before any copy. detectCopierHeader looks at the raw bytes before an image exists.
 */
#include "rom/rom_image.h"

#include <algorithm>
#include <cstring>

size_t RomImage::readFileAt(int64_t filePosition, void* destination, size_t count) const
{
    // A negative or past-the-end position, or a request for zero bytes, copies nothing and returns
    // 0.
    if (filePosition < 0 || filePosition >= size() || count == 0)
        return 0;
    // A read past the end is clipped: with size 100, position 96 and count 8, four bytes are
    // copied and 4 is returned.
    const size_t available = std::min(count, size_t(size() - filePosition));
    std::memcpy(destination, bytes_.data() + filePosition, available);
    return available;
}

size_t RomImage::readAt(uint32_t romOffset, void* destination, size_t count) const
{
    return readFileAt(filePosition(romOffset), destination, count);
}

bool RomImage::holds(uint32_t romOffset, size_t count) const
{
    // The sum is taken in int64_t, so an offset plus the header cannot wrap.
    return filePosition(romOffset) + int64_t(count) <= size();
}

bool RomImage::writeAt(uint32_t romOffset, const void* source, size_t count)
{
    if (!holds(romOffset, count))
        return false;
    // The range is checked first, so an out-of-range write does not count toward the injected
    // failure. With n = 2, the first write passes, the second fails and the counter is left at 0.
    if (injectedFailingWrite > 0 && --injectedFailingWrite == 0)
        return false;
    if (count > 0)
        std::memcpy(bytes_.data() + filePosition(romOffset), source, count);
    return true;
}

CopierHeader detectCopierHeader(const std::vector<uint8_t>& fileBytes)
{
    constexpr uint8_t gameImageMarker = 0xA2; // the game image's byte at ROM offset 0x20
    constexpr size_t markerOffset = 0x20;
    // The size tests keep a short file from being indexed past its end. A file holding 0xA2 at
    // both places counts as headered.
    if (fileBytes.size() > markerOffset + copierHeaderSize && fileBytes[markerOffset + copierHeaderSize] == gameImageMarker)
        return CopierHeader::Headered;
    if (fileBytes.size() > markerOffset && fileBytes[markerOffset] == gameImageMarker)
        return CopierHeader::Unheadered;
    return CopierHeader::Unrecognised;
}
