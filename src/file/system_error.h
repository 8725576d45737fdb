#pragma once

#include <string>

// The reason of the last system call of the file code that failed: errno on POSIX,
// GetLastError() on Windows, whose Win32 calls report only there.
int lastSystemError();
void clearSystemError();
// The system's words for it ("Permission denied"; on Windows "Access is denied", in
// the system's language as on Linux through the locale). 0, a failure that said
// nothing, is a write fault.
std::string systemErrorText(int error);
