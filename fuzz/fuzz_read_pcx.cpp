/*
 * Tries every input on three PCX readers: indexed with a 256-colour limit, all-colour, and one
 * that keeps the file's colour order.
 */
#include "image/pcx_file.h"
#include "picture_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzPictureReader(
        [](IndexedImage& image, std::span<const uint8_t> bytes, int colours, int width, int height) {
            return ReadPcx(image, bytes, colours, width, height);
        },
        data, size);
    // The all-colour read is then mapped onto a four-colour palette, checking that only the
    // background becomes colour 0.
    fuzzRgbaReader(ReadPcxRgba, data, size);
    return fuzzKeepingOrderReader(ReadPcxKeepingColourOrder, data, size);
}
