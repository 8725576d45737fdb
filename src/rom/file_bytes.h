#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A whole file read into memory, or the reason it could not be.
struct FileBytes {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string reason;
};
