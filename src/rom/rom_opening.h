#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "rom/file_bytes.h"
#include "rom/header_choice.h"
#include "rom/rom_image.h"

// What opening a ROM file gave: the image, or why there is none. Both empty when the
// user declined to load a file the header test did not recognise.
struct RomOpening {
    std::optional<RomImage> image;
    std::string reason;
};

// No SNES cartridge holds more than 16 MiB; a bigger file (with a copier header) is
// not a ROM and is not read into memory.
inline constexpr uint64_t largestRomFileSize = (uint64_t(16) << 20) + 512;

// The file size every data set of an expanded ROM needs: the end of the farthest area
// read (the monster graphics), without a copier header.
uint32_t romSizeNeeded();

// Reads the whole file at path once (read access is all it needs) and decides its
// copier header. Refuses, with the reason to show below "Error loading ROM", a file
// that does not exist, a folder, a file that cannot be read, an empty one, a 3 MiB
// image whose code does not say where the monster graphics are, and a file shorter
// than the areas the data sets read where the code puts them. With
// HeaderChoice::Auto a file the header test does not recognise is loaded only when
// loadUnrecognised says so; it is then taken as headered when its size leaves 512
// bytes over whole kilobytes, the size a copier's header gives.
RomOpening openRomImage(const std::string& path, HeaderChoice header,
                        const std::function<bool()>& loadUnrecognised);

// The reading part alone: the file's bytes, or the reason they cannot be had (no such
// file, a folder, the system's reason, a size no SNES ROM has). A save uses it again
// to see the file as it is now.
FileBytes readWholeRomFile(const std::string& path);
