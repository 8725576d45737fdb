#pragma once

#include <span>
#include <string>

#include "image/colour_choice.h"
#include "image/picture_for_import.h"
#include "image/rgba_image.h"
#include "rom/exchange/import_target.h"

// Reads a picture file for an import into `target` the way the user chose. File: the
// picture as it is, within the target's colour and size limits, its transparent pixels
// colour 0 and no opaque pixel (see takeFileColours); in the file's own colour order
// when asked (a file that cannot keep it is refused with the reason).
// Reduce: any picture within the size limits, reduced to the target's colour count.
// CurrentPalette: any picture within the size limits, mapped onto the target's colours,
// which the picture then carries unchanged. A target whose palette is fixed is mapped
// onto in Reduce too. A battle-safe Reduce into a target that offers it keeps to the
// colours battle draws (0-11) and leaves the entry's other colours as they are. In every mode the colours come out as the game shows them, and a
// picture whose colours the entry has already keeps the entry's colour numbers (see
// keepEntryColourNumbers), unless the file's own colour order was kept. The editor's import, its paste and the command line all read
// pictures through this, so they take and refuse the same files.
PictureForImport loadPictureForImport(const std::string& path, const ImportTarget& target,
                                      const ColourChoice& choice);

// The same on a picture file's bytes already in memory (a picture pasted from the
// clipboard), `name` picking the reader as a path's extension does.
PictureForImport loadPictureForImport(const std::string& name, std::span<const uint8_t> bytes,
                                      const ImportTarget& target, const ColourChoice& choice);

// Reduce or CurrentPalette on a picture read already with LoadRgbaImageFile (the
// import preview reads a file once and fits it again whenever the mode changes).
PictureForImport fitPictureForImport(const RgbaImage& picture, const ImportTarget& target,
                                     const ColourChoice& choice);
