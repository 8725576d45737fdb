#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What a file looks like at one moment: whether it exists, its size, when it was last
// written and a hash of its bytes. Two equal stamps taken a pause apart say the file
// is no longer being written; a stamp unlike the last one imported says it was saved.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    int64_t writtenNanoseconds = 0;
    size_t contentHash = 0;

    static FileStamp of(const std::string& path);
    bool operator==(const FileStamp&) const = default;
};
