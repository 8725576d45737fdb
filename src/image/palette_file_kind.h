#pragma once

// The palette files the program reads (recognised by their content) and writes
// (chosen by the name's extension).
enum class PaletteFileKind {
    Jasc,      // text starting "JASC-PAL"; written as .pal
    Riff,      // Microsoft RIFF palette, "RIFF" .. "PAL "; read only
    Gimp,      // text starting "GIMP Palette"; .gpl
    Act,       // Adobe colour table, 768 bytes or 772 with the count; .act
    Hex,       // text, one RRGGBB a line; .hex
    GameWords, // the game's own 16-bit colour words, 16 or 32 bytes; .bgr
};
