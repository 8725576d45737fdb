#pragma once

#include <string>

// A picture file's kind is decided by its name alone: the last four characters,
// in any letter case (".png", ".BMP", ".Pcx", ".bin").
std::string lowerCaseExtension(const std::string& path);

// True when the name ends in one of the four picture extensions (.bmp, .pcx, .png, .gif).
bool hasImageFileExtension(const std::string& path);

// True when the name ends in ".bin" in any letter case and has a name before it: the
// tile file of a portrait's raw pair.
bool hasRawTileExtension(const std::string& path);
