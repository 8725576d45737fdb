#pragma once

#include <filesystem>

// True when both paths exist and name one file (the same device and inode, so also
// through links and different spellings of the path).
bool namesSameFile(const std::filesystem::path& first, const std::filesystem::path& second);
