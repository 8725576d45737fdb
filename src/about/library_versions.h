#pragma once

#include <vector>

#include "about/library_version.h"

// The libraries below the window (pictures, compression, colour reduction) with
// their versions: the one loaded at run time where the library can say, else the one
// built against. libimagequant is listed only when the build found it.
std::vector<LibraryVersion> libraryVersions();
