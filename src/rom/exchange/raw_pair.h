#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "image/rgb_color.h"
#include "rom/operation_result.h"

// The raw pair graphics are exchanged in by other tools of the community: the tiles
// exactly as the ROM stores them in a .bin file, and beside it a .pal file of 16
// colour words (the game's 15-bit colours, low byte first).
namespace raw_pair {

inline constexpr size_t paletteFileSize = 32;

// "face.bin" -> "face.pal": the palette file beside a tile file.
std::string paletteFileName(const std::string& binPath);

std::vector<uint8_t> colourWords(const std::array<RgbColor, 16>& colours);
std::array<RgbColor, 16> coloursFromWords(const std::vector<uint8_t>& words);

// A file that must hold exactly `size` bytes (`what` names it for the user: "a
// character's tiles"). Refused with the sizes found and expected, or the system's
// reason when it cannot be read.
struct Read {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string reason;
};
Read readExactly(const std::string& path, size_t size, const std::string& what);

// Writes the whole file; the failure names the file and the system's reason.
OperationResult write(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace raw_pair
