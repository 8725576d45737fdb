#pragma once

#include <string>

class MonsterSet;

// What else an import into a monster or esper entry changes: the other entries that
// show its stored picture or take colours of its palette, by name ("Also shown by
// Firehound, Icehound, Mudhound: same picture; Skyhound: same palette."), with the
// hint that New Image gives the entry a picture of its own when the picture is shared.
// Empty when the entry shares nothing.
std::string monsterSharingNote(const MonsterSet& set, int entry);
