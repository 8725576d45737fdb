#pragma once

#include "rom/operation_result.h"

class MonsterSet;
class RomImage;

// What saving the monster and esper graphics takes: drop slots and molds nothing uses, write everything, and read the set back so that
// slots and molds are numbered afresh from what was written. A refused save leaves
// the file and the set as they were.
OperationResult saveMonsterSetToRom(MonsterSet& set, RomImage& rom);

// The same without reading the set back: the set stays exactly as it is, written or
// not (for a caller that reads the saved set into another one).
OperationResult writeMonsterSetToRom(MonsterSet& set, RomImage& rom);
