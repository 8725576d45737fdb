#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/rgb_color.h"
#include "rom/exchange/import_limits.h"

// What a picture is imported into: the kind's limits (the largest picture and colour
// count a file may have as it is), and the entry's colours as they are now, whose
// count is the entry's colour count: what Reduce reduces to, and what the current
// palette maps onto. An entry whose palette is fixed never takes new colours: Reduce
// maps onto its colours too. `currentPixels` are the colour numbers of the entry's
// picture now, rows of `currentWidth` (empty where there is none to compare with),
// which an import of the entry's own colours keeps (see keepEntryColourNumbers).
struct ImportTarget {
    ImportLimits limits;
    std::vector<RgbColor> palette;
    bool paletteFixed = false;
    // A playable character whose palette takes new colours: Reduce may keep to the
    // colours battle draws (CharacterSpriteSet::battleColours), leaving the others as
    // they are.
    bool battleSafeOffered = false;
    int currentWidth = 0;
    std::vector<uint8_t> currentPixels;
    // What else the import changes, for the user (see monsterSharingNote); empty for
    // nothing.
    std::string sharing;
};

class CharacterSpriteSet;
class MonsterSet;
class PortraitSet;
struct MonsterGraphic;

// What an import into each kind of entry may take and which colours it has now, read
// by the editor's pages and the command line alike: the kind's import limits, and
// the entry's colours in their current order (a monster's 8 or 16, a portrait's or a
// character's 16; the fixed colours of the character that has them, which an import
// never changes).
ImportTarget monsterImportTarget(const MonsterGraphic& entry);
// The same, naming the other entries that share the entry's picture or palette.
ImportTarget monsterImportTarget(const MonsterSet& set, int entry);
ImportTarget portraitImportTarget(const PortraitSet& set, int portrait);
ImportTarget characterImportTarget(const CharacterSpriteSet& set, int character);
// One frame of a character: its colours are those of all its frames, never changed.
ImportTarget characterFrameImportTarget(const CharacterSpriteSet& set, int character);
