#pragma once

#include <string>

class MonsterSet;
class RomImage;

// What File > ROM Information shows: the file, its size and copier header, where the
// monster graphics and molds are (and why, when the layout was assumed), the bytes
// they use and have free, and whether the header's checksum is right.
std::string romInformationText(const std::string& path, const RomImage& image, const MonsterSet& monsters);

// One line on the monster graphics' room: used, free and the layout's capacity, for
// graphics and molds.
std::string monsterRoomText(const MonsterSet& monsters);

// The status line's word on the layout when there is something to say: a ROM as sold
// (with where more room is to be had) or a layout assumed, with the reason. Empty for
// an expanded ROM.
std::string layoutStatusNote(const RomImage& image);
