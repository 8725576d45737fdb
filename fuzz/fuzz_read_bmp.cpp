/*
 * Runs each input through the three BMP readers in turn (indexed, all-colour and
 * colour-order-keeping), each checked by its own helper.
 */
#include "image/bmp_file.h"
#include "picture_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzPictureReader(
        [](IndexedImage& image, std::span<const uint8_t> bytes, int colours, int width, int height) {
            return ReadBmp(image, bytes, colours, width, height);
        },
        data, size);
    fuzzRgbaReader(ReadBmpRgba, data, size);
    // The helper returns 0 on every path that does not trap, so the target always reports 0.
    return fuzzKeepingOrderReader(ReadBmpKeepingColourOrder, data, size);
}
