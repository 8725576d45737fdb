#pragma once

#include "image/indexed_image.h"
#include "rom/exchange/import_target.h"

// An import whose colours the entry has already keeps the entry's colour numbers, so
// that it changes no palette and no other entry sharing the stored picture or the
// palette changes: when every colour the picture's figure uses is, as the game stores
// it, one of the entry's colours 1 and up, the picture is renumbered onto the entry's
// palette (which it then carries whole, colour 0 included). A pixel whose colour is
// the one the entry's current picture shows there keeps that number, even where
// another number holds the same colour; any other pixel takes the lowest number of its
// colour. Colour 0 stays colour 0. False, the picture as it was, when a colour is not
// the entry's (or the entry has no colours).
bool keepEntryColourNumbers(IndexedImage& picture, const ImportTarget& target);
