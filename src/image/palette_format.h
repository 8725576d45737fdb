#pragma once

#include <optional>
#include <string>
#include <vector>

#include "image/palette_file_kind.h"

// One palette file the program writes, with the extension that names it. Reading
// recognises every kind by content (also the RIFF palettes, which are never written);
// writing and the dialogs take the kinds and their names from this one table.
struct PaletteFormat {
    PaletteFileKind kind;
    const char* name;      // "JASC-PAL"
    const char* extension; // ".pal"
};

// JASC-PAL, GIMP, Adobe colour table, hex, the game's colour words: the order the
// export dialog offers them in.
const std::vector<PaletteFormat>& paletteFormats();

// The kind a name's extension (any letter case) names, or nothing.
std::optional<PaletteFileKind> paletteKindForName(const std::string& path);

// "JASC-PAL (*.pal)" ... for a save dialog, and "*.pal *.gpl *.act *.hex *.bgr" for an
// open dialog's filter.
std::vector<std::string> paletteSaveFilters();
std::string paletteOpenPatterns();
