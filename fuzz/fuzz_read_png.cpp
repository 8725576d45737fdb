#include <zlib.h>

#include <vector>

#include "image/png_file.h"
#include "picture_reader_fuzz.h"

namespace {

// Most mutations break a chunk checksum and libpng stops at once, before the parts
// of the reader that matter here; so the chunks of even-sized inputs get their CRCs
// made right first. Odd-sized inputs go in unchanged, so damaged checksums stay covered.
std::vector<uint8_t> withFixedChecksums(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const size_t length = size_t(bytes[at]) << 24 | size_t(bytes[at + 1]) << 16 | size_t(bytes[at + 2]) << 8 |
                              bytes[at + 3];
        if (length > bytes.size() - at - 12)
            break;
        const uLong crc = crc32(0, bytes.data() + at + 4, uInt(length + 4));
        for (int i = 0; i < 4; ++i)
            bytes[at + 8 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto read = [](IndexedImage& image, std::span<const uint8_t> bytes, int colours, int width, int height) {
        return ReadPng(image, bytes, colours, width, height);
    };
    if (size % 2 == 1) {
        fuzzPictureReader(read, data, size);
        fuzzRgbaReader(ReadPngRgba, data, size);
        return fuzzKeepingOrderReader(ReadPngKeepingColourOrder, data, size);
    }
    const std::vector<uint8_t> fixed = withFixedChecksums(data, size);
    fuzzPictureReader(read, fixed.data(), fixed.size());
    fuzzRgbaReader(ReadPngRgba, fixed.data(), fixed.size());
    return fuzzKeepingOrderReader(ReadPngKeepingColourOrder, fixed.data(), fixed.size());
}
