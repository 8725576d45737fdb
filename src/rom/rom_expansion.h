#pragma once

#include <optional>
#include <string>

#include "rom/rom_image.h"

// What expanding a ROM gave: the 4 MiB image, or why there is none.
struct RomExpansion {
    std::optional<RomImage> image;
    std::string reason;
};

// The game as sold (3 MiB, its code reading monster graphics from E9/7000 and molds
// from bank D2) made into an expanded image: 1 MiB of 0xFF appended, the graphics
// copied to F2/0000 and the molds (with their two start words) to F1/A820, and every
// place in the code that names them patched to match: the graphics base routine, the
// Colosseum's copy of the base, the battle mold loader's four bank bytes and the
// Colosseum's two. Records keep their pointers, which count from the base, and the
// molds' start words, which count within the bank, so every picture reads as before.
// A checksum that was right is made right for the new size. The copier header, if
// any, is kept. Refused, with the reason, for an image already expanded, one whose
// code names another place, a size other than 3 MiB, or Colosseum code that differs
// from the game's.
RomExpansion expandRom(const RomImage& source);
