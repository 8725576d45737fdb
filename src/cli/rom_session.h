#pragma once

#include <optional>
#include <string>

#include "rom/header_choice.h"
#include "rom/rom_image.h"

// Opens a ROM for the tool with the header choice the user gave; on failure prints
// "Error loading ROM" and the reason (or that the file is not the game) on stderr.
std::optional<RomImage> openRomSession(const std::string& path, HeaderChoice header);

inline constexpr const char* notAGameRomMessage = "This file does not appear to be a valid Final Fantasy III ROM";
inline constexpr const char* loadErrorMessage = "Error loading ROM";
