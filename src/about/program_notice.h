#pragma once

#include <string>
#include <vector>

#include "about/library_version.h"

// What both programs say about themselves: who holds the copyright and under which
// licence the program is given, for --version and the editor's About box.
inline constexpr const char* copyrightNotice = "Copyright (C) 2026 Ostrevin";
inline constexpr const char* licenceName = "GPL-3.0-or-later";
inline constexpr const char* licenceNotice =
    "Licence GPL-3.0-or-later: GNU General Public License, version 3 or any later version\n"
    "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";

// "NAME VERSION", the copyright and licence lines, and a "Libraries:" line naming
// each library with its version. The editor passes Qt in front of the core's list.
std::string versionNotice(const std::string& programName, const std::vector<LibraryVersion>& libraries);
// "libpng 1.6.39, giflib 5.2.1, ..."
std::string libraryList(const std::vector<LibraryVersion>& libraries);
