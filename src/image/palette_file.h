#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "image/palette_file_kind.h"
#include "image/palette_format.h"
#include "image/palette_load.h"
#include "image/rgb_color.h"

// Palette files of the tools artists use, and the game's own colour words.
//
// Reading recognises the kind by the content alone, whatever the name: "JASC-PAL",
// "RIFF" with form type "PAL ", "GIMP Palette", then text whose first line that is not
// blank is a colour RRGGBB (or #RRGGBB), then 768 or 772 bytes (Adobe colour table),
// then 16 or 32 bytes (8 or 16 game colour words). Every colour read goes to the
// nearest of the game's 32 steps per channel (see game_colour.h). Nothing is read past
// the file; a refusal comes with its reason (not a palette, empty, damaged).
PaletteLoad ReadPaletteFile(std::span<const uint8_t> file);
PaletteLoad ReadPaletteFile(const std::string& path);

// The kind a palette is written as, by the name's extension (paletteKindForName) is
// in the table of palette formats.

// The bytes of a palette file of this kind holding `colours` in order. `name` is the
// GIMP palette's Name line. Empty when the kind cannot hold the colours: none, more
// than 256, or for the game's words other than 8 or 16 (the palettes the game's
// pictures have). The RIFF kind is only read, never written.
std::vector<uint8_t> EncodePaletteFile(PaletteFileKind kind, std::span<const RgbColor> colours,
                                       const std::string& name);

// Writes the colours as the kind the name's extension picks; the GIMP name is the
// file's name without folder and extension. Returns true when the file was written;
// false for an extension of no palette kind, colours the kind cannot hold, or a file that cannot be written.
bool WritePaletteFile(std::span<const RgbColor> colours, const std::string& path);
