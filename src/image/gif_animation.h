#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/indexed_image.h"

// A looping animated GIF89a: every frame the same size and sharing the first frame's
// palette (16 colours at most) as the global colour table, index 0 transparent, each
// frame replacing the one before (disposal: restore to background), one delay for
// every frame in hundredths of a second, and the application extension that makes
// viewers loop for ever. Encoded in memory; empty on failure (no frame, frames of
// different sizes, an index at or above the palette's colour count, more than 16
// colours).
std::vector<uint8_t> encodeAnimatedGif(const std::vector<IndexedImage>& frames, int delayCentiseconds);

// Writes it to path; false when it cannot be encoded or written.
bool writeAnimatedGif(const std::vector<IndexedImage>& frames, int delayCentiseconds, const std::string& path);
