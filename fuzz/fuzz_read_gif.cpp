/*
 * Feeds the same bytes to the indexed, all-colour and colour-order-keeping GIF readers, one after
 * another, each checked by a shared helper.
 */
#include "image/gif_file.h"
#include "picture_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto read = [](IndexedImage& image, std::span<const uint8_t> bytes, int colours, int width, int height) {
        return ReadGif(image, bytes, colours, width, height);
    };
    fuzzPictureReader(read, data, size);
    fuzzRgbaReader(ReadGifRgba, data, size);
    // Its 16-colour limit lets both the kept and the refused colour order be reached; the result
    // is always 0.
    return fuzzKeepingOrderReader(ReadGifKeepingColourOrder, data, size);
}
