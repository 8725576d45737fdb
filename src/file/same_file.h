#pragma once

#include <filesystem>

#include "file/utf8_path.h"

// True when both paths exist and name one file (the same device and inode, so also
// through links and different spellings of the path).
bool namesSameFile(const FilePath& first, const FilePath& second);
