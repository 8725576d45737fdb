#pragma once

#include <gif_lib.h>

// giflib's output function for an encoder opened with a std::vector<uint8_t> as its
// user data: the file is collected in memory and written to disk in one piece. Returns
// the bytes taken, 0 when memory ran out (which giflib reports as a write error).
int appendGifBytes(GifFileType* gif, const GifByteType* data, int length);
