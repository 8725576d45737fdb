#pragma once

// What reading a palette file gives.
enum class PaletteFileResult {
    Ok,
    CannotOpen,  // the file cannot be read
    NotAPalette, // its content is none of the palette kinds the program knows
    Empty,       // a known kind, but it holds no colours
    Damaged,     // a known kind whose content breaks its own rules or ends too soon
};
