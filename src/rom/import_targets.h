#pragma once

#include "rom/import_target.h"

class CharacterSpriteSet;
class PortraitSet;
struct MonsterGraphic;

// What an import into each kind of entry may take and which colours it has now, read
// by the editor's pages and the command line alike: the kind's import limits, and
// the entry's colours in their current order (a monster's 8 or 16, a portrait's or a
// character's 16; the fixed colours of the character that has them, which an import
// never changes).
ImportTarget monsterImportTarget(const MonsterGraphic& entry);
ImportTarget portraitImportTarget(const PortraitSet& set, int portrait);
ImportTarget characterImportTarget(const CharacterSpriteSet& set, int character);
// One frame of a character: its colours are those of all its frames, never changed.
ImportTarget characterFrameImportTarget(const CharacterSpriteSet& set, int character);
