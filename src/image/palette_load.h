#pragma once

#include <string>
#include <vector>

#include "image/palette_file_kind.h"
#include "image/palette_file_result.h"
#include "image/rgb_color.h"

// What reading a palette file gives: on Ok its kind and its colours in file order,
// each already at the nearest of the game's 32 steps per channel; otherwise `reason`,
// the sentence that tells the user why the file was refused.
struct PaletteLoad {
    PaletteFileResult result = PaletteFileResult::Ok;
    PaletteFileKind kind = PaletteFileKind::Jasc;
    std::vector<RgbColor> colours;
    std::string reason;

    bool ok() const { return result == PaletteFileResult::Ok; }
};
