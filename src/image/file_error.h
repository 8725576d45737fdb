#pragma once

#include <string>

#include "image/file_size_limit.h"

// Why a file could not be read or written, in the system's words, for messages that
// name the file: "PATH: No such file or directory". Asked after the operation failed;
// the probe neither creates nor changes a file, and never waits on a pipe. A file
// larger than the limit of its kind says its size and the limit.
std::string readFailureText(const std::string& path, const FileSizeLimit& limit = pictureFileLimit);
std::string writeFailureText(const std::string& path);

// The messages built on them: "Error opening file PATH: REASON" and
// "Error writing PATH: REASON".
std::string errorOpeningFile(const std::string& path, const FileSizeLimit& limit = pictureFileLimit);
std::string errorWritingFile(const std::string& path);
