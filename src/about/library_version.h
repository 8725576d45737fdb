#pragma once

#include <string>

// One library the program uses and the version it reports.
struct LibraryVersion {
    std::string name;
    std::string version;
};
