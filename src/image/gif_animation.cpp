/*
 * Encodes indexed frames as a looping animated GIF in memory through giflib and writes it to a
 * file. The frames are checked first. An encoder that appends to a byte vector then writes the
 * screen, with the first frame's palette as global table, then the loop extension, then each
 * frame. The encoder is closed in every case, and any failure gives an empty result.
 */
#include "image/gif_animation.h"

#include <algorithm>
#include <bit>
#include <new>

#include <gif_lib.h>

#include "file/file_write.h"
#include "image/gif_output.h"

namespace {

bool framesFit(const std::vector<IndexedImage>& frames)
{
    // The first frame's colour count, from 1 to 16, bounds every frame's indices, so no pixel
    // names a padding entry.
    if (frames.empty() || frames.front().colorCount < 1 || frames.front().colorCount > 16)
        return false;
    const IndexedImage& first = frames.front();
    return std::all_of(frames.begin(), frames.end(), [&first](const IndexedImage& frame) {
        return frame.hasPixels() && frame.width == first.width && frame.height == first.height &&
               std::all_of(frame.pixels.begin(), frame.pixels.end(),
                           [&first](uint8_t index) { return index < first.colorCount; });
    });
}

// NETSCAPE2.0: loop count 0, for ever.
bool putLoopExtension(GifFileType* gif)
{
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof application, application) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool putFrame(GifFileType* gif, const IndexedImage& frame, int delayCentiseconds)
{
    // The fields in giflib's order are disposal, no user input, the delay, and transparent index
    // 0.
    GraphicsControlBlock control{DISPOSE_BACKGROUND, false, delayCentiseconds, 0};
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR)
        return false;
    // Each frame covers the whole screen from the top-left corner, with no local table and no
    // interlace.
    if (EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, nullptr) == GIF_ERROR)
        return false;
    std::vector<GifPixelType> line(size_t(frame.width));
    for (int y = 0; y < frame.height; ++y) {
        // EGifPutLine takes a writable line, so each row is copied out of the const frame.
        std::copy_n(frame.pixels.begin() + ptrdiff_t(y) * frame.width, frame.width, line.begin());
        if (EGifPutLine(gif, line.data(), frame.width) == GIF_ERROR)
            return false;
    }
    return true;
}

bool encode(GifFileType* gif, const std::vector<IndexedImage>& frames, int delayCentiseconds)
{
    const IndexedImage& first = frames.front();
    // The table size is a power of two, at least 2. Five colours give 8 entries, the last 3 black;
    // one colour gives 2.
    const int entries = std::max(2, int(std::bit_ceil(unsigned(first.colorCount))));
    std::vector<GifColorType> table(size_t(entries), GifColorType{0, 0, 0});
    for (int i = 0; i < first.colorCount; ++i)
        table[size_t(i)] = GifColorType{first.palette[size_t(i)].red, first.palette[size_t(i)].green,
                                        first.palette[size_t(i)].blue};
    ColorMapObject* map = GifMakeMapObject(entries, table.data());
    if (!map)
        return false;
    // This selects GIF89a, which the extensions need.
    EGifSetGifVersion(gif, true);
    const bool screen = EGifPutScreenDesc(gif, first.width, first.height, map->BitsPerPixel, 0, map) == GIF_OK;
    // Freeing the map here is allowed because the screen description keeps its own copy.
    GifFreeMapObject(map);
    if (!screen || !putLoopExtension(gif))
        return false;
    return std::all_of(frames.begin(), frames.end(),
                       [&](const IndexedImage& frame) { return putFrame(gif, frame, delayCentiseconds); });
}

} // namespace

std::vector<uint8_t> encodeAnimatedGif(const std::vector<IndexedImage>& frames, int delayCentiseconds)
{
    // The delay is a 16-bit field, so a larger value is refused rather than cut.
    if (!framesFit(frames) || delayCentiseconds < 0 || delayCentiseconds > 0xFFFF)
        return {};
    std::vector<uint8_t> encoded;
    int error = E_GIF_SUCCEEDED;
    GifFileType* gif = EGifOpen(&encoded, appendGifBytes, &error);
    if (!gif)
        return {};
    const bool written = encode(gif, frames, delayCentiseconds);
    // Closing writes the trailer and frees the encoder whatever happened before.
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    if (!written || !closed)
        return {};
    return encoded;
}

bool writeAnimatedGif(const std::vector<IndexedImage>& frames, int delayCentiseconds, const std::string& path)
{
    const std::vector<uint8_t> encoded = encodeAnimatedGif(frames, delayCentiseconds);
    // An empty encoding means failure, so nothing is written then.
    return !encoded.empty() && writeFileAllOrNothing(path, encoded).ok();
}
