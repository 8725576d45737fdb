#pragma once

#include <string>

// Whether a file's permissions hold this user's writes back: not for root on POSIX,
// for everyone on Windows (the read-only attribute).
bool filePermissionsApply();
// The system's words for a write refused by a file's permissions.
std::string writeRefusedText();
// The system's words for a file made in a folder that is not there.
std::string noSuchFolderText();
