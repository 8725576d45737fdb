#pragma once

#include <string>

// Why a file could not be read or written, in the system's words, for messages that
// name the file: "PATH: No such file or directory". Asked after the operation failed;
// the probe neither creates nor changes a file.
std::string readFailureText(const std::string& path);
std::string writeFailureText(const std::string& path);

// The messages built on them: "Error opening file PATH: REASON" and
// "Error writing PATH: REASON".
std::string errorOpeningFile(const std::string& path);
std::string errorWritingFile(const std::string& path);
