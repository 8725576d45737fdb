#pragma once

#include <cstdint>
#include <string>

// The largest file of one kind that is read into memory, and the words that name the
// kind in a refusal ("a picture file"). A file past it is refused before a byte is
// read, so a link to an endless device or a huge file costs nothing.
struct FileSizeLimit {
    uint64_t bytes;
    const char* what;

    // "larger than the 65 MiB a picture file may have"
    std::string largerThanText() const
    {
        const bool wholeMebibytes = bytes % (uint64_t(1) << 20) == 0;
        const std::string size = wholeMebibytes ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
        return std::string("larger than the ") + size + " " + what + " may have";
    }
};

// The largest picture the programs take is 4096 pixels square: 64 MiB as an
// uncompressed 32-bit BMP, with room for its headers.
inline constexpr FileSizeLimit pictureFileLimit{uint64_t(65) << 20, "a picture file"};
// A palette file holds 256 colours at most; even a GIMP palette naming each one stays
// far below this.
inline constexpr FileSizeLimit paletteFileLimit{uint64_t(1) << 20, "a palette file"};
