#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

#include "file/utf8_path.h"

// A whole file read into memory, or why it could not be. Pictures, palettes, ROMs and
// patches are all read this way: a decoder that only sees a byte span cannot read
// past the file, and a file read once cannot change under the reader.
struct FileRead {
    enum class Problem {
        None,
        Unreadable,   // the system refused to open or read it: `error` says why
        Folder,       // the path names a folder
        NotRegular,   // a device or pipe where only a regular file is accepted
        TooLarge,     // `size` is larger than the limit
        GrewTooLarge, // it passed the limit while being read
    };
    enum class Kinds { Any, RegularOnly };
    static constexpr uint64_t noLimit = std::numeric_limits<uint64_t>::max();

    std::vector<uint8_t> bytes;
    Problem problem = Problem::None;
    int error = 0;     // errno, for Unreadable
    uint64_t size = 0; // the file's size, for TooLarge

    bool ok() const { return problem == Problem::None; }
};

// Reads the file at path to its end (past the size it had when opened, should it grow
// meanwhile). A file larger than `largest` is refused before a byte is read, one that
// grows past it while being read once it did; each kind of file has its own limit, so
// a link to an endless device or a huge file is never read whole. With
// Kinds::RegularOnly (what every reader of the programs' files uses) anything but a
// regular file is refused before a byte is read; a pipe is never waited for. Running
// out of memory is Unreadable with ENOMEM. Never throws.
FileRead readWholeFile(const FilePath& path, uint64_t largest,
                       FileRead::Kinds kinds = FileRead::Kinds::RegularOnly);
