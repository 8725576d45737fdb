#include "rom/rom_opening.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "rom/characters/character_sprite_set.h"
#include "rom/monsters/monster_set.h"
#include "rom/portraits/portrait_set.h"

namespace {

// The game's own image, before any expansion: monster graphics past it are missing.
constexpr int64_t unexpandedSize = 3 * 1024 * 1024;
// No SNES cartridge holds more; a bigger file is not a ROM and is not read into memory.
constexpr int64_t largestRom = 16 * 1024 * 1024 + copierHeaderSize;

std::string systemReason(int error)
{
    return std::strerror(error);
}

std::string quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

FileBytes refusal(std::string reason)
{
    FileBytes result;
    result.reason = std::move(reason);
    return result;
}

bool readAll(int fd, uint8_t* destination, size_t count)
{
    while (count > 0) {
        const ssize_t got = ::read(fd, destination, count);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        destination += got;
        count -= size_t(got);
    }
    return true;
}

// A file that cannot hold the areas the data sets read, or the unexpanded game: the
// reason, else empty.
std::string sizeProblem(int64_t fileSize, int64_t headerBytes)
{
    if (fileSize == 0)
        return "The file is empty.";
    if (fileSize - headerBytes == unexpandedSize)
        return "The ROM is not expanded: it has the game's original size of 3 MiB (" + std::to_string(fileSize) +
               " bytes). Quillfern reads monster graphics beyond 3 MiB, so it needs an expanded ROM of 4 MiB.";
    const int64_t needed = int64_t(romSizeNeeded()) + headerBytes;
    if (fileSize < needed)
        return "The file is only " + std::to_string(fileSize) +
               " bytes long, shorter than the areas Quillfern reads (" + std::to_string(needed) +
               " bytes). Quillfern needs an expanded ROM of 4 MiB.";
    return {};
}

bool headeredBySize(int64_t fileSize)
{
    return fileSize % 1024 == copierHeaderSize;
}

} // namespace

uint32_t romSizeNeeded()
{
    return std::max({MonsterSet::graphicsOffset + MonsterSet::graphicsReadSize,
                     MonsterSet::lastMoldOffset + 1,
                     PortraitSet::palettesOffset + uint32_t(PortraitSet::paletteCount) * 32,
                     CharacterSpriteSet::paletteOffset + uint32_t(CharacterSpriteSet::paletteCount) * 32,
                     CharacterSpriteSet::graphicsBlockOffset + CharacterSpriteSet::graphicsBlockSize});
}

FileBytes readWholeRomFile(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return refusal("The file " + quoted(path) + " does not exist.");
        return refusal("The file " + quoted(path) + " cannot be read: " + systemReason(errno) + ".");
    }
    if (S_ISDIR(status.st_mode))
        return refusal(quoted(path) + " is a folder, not a ROM file.");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return refusal("The file " + quoted(path) + " cannot be read: " + systemReason(errno) + ".");
    FileBytes result;
    struct stat opened {};
    bool ok = ::fstat(fd, &opened) == 0;
    if (ok && !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return refusal(quoted(path) + " is not a regular file.");
    }
    if (ok && opened.st_size > largestRom) {
        ::close(fd);
        return refusal("The file is " + std::to_string(opened.st_size) +
                       " bytes long, larger than any SNES ROM.");
    }
    if (ok) {
        result.bytes.resize(size_t(opened.st_size));
        ok = readAll(fd, result.bytes.data(), result.bytes.size());
    }
    const int readError = errno;
    ::close(fd);
    if (!ok)
        return refusal("The file " + quoted(path) + " cannot be read: " + systemReason(readError) + ".");
    result.ok = true;
    return result;
}

RomOpening openRomImage(const std::string& path, HeaderChoice header, const std::function<bool()>& loadUnrecognised)
{
    RomOpening opening;
    FileBytes file = readWholeRomFile(path);
    if (!file.ok) {
        opening.reason = std::move(file.reason);
        return opening;
    }
    const int64_t fileSize = int64_t(file.bytes.size());
    const CopierHeader detected = detectCopierHeader(file.bytes);
    bool headered = header == HeaderChoice::Yes;
    if (header == HeaderChoice::Auto)
        headered = detected == CopierHeader::Headered ||
                   (detected == CopierHeader::Unrecognised && headeredBySize(fileSize));
    // Before any question: nobody is asked about a file that cannot be loaded anyway.
    if (std::string problem = sizeProblem(fileSize, headered ? copierHeaderSize : 0); !problem.empty()) {
        opening.reason = std::move(problem);
        return opening;
    }
    if (header == HeaderChoice::Auto && detected == CopierHeader::Unrecognised && !loadUnrecognised())
        return opening;
    opening.image.emplace(std::move(file.bytes), headered);
    return opening;
}
