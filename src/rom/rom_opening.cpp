#include "rom/rom_opening.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "file/file_read.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/monsters/monster_layout.h"
#include "rom/portraits/portrait_set.h"

namespace {

// The game's own image, before any expansion: monster graphics past it are missing.
constexpr int64_t unexpandedSize = 3 * 1024 * 1024;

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

// The reason to show for a file the reader refused.
FileBytes readRefusal(const FileRead& read, const std::string& path)
{
    switch (read.problem) {
    case FileRead::Problem::Folder: return refusal(quoted(path) + " is a folder, not a ROM file.");
    case FileRead::Problem::NotRegular: return refusal(quoted(path) + " is not a regular file.");
    case FileRead::Problem::TooLarge:
    case FileRead::Problem::GrewTooLarge:
        return refusal("The file is " + std::to_string(read.size) + " bytes long, larger than any SNES ROM.");
    default: break;
    }
    if (read.error == ENOENT || read.error == ENOTDIR)
        return refusal("The file " + quoted(path) + " does not exist.");
    return refusal("The file " + quoted(path) + " cannot be read: " + systemReason(read.error) + ".");
}

// The end of the farthest area the data sets other than the monsters read.
uint32_t otherSetsEnd()
{
    return std::max({PortraitSet::palettesOffset + uint32_t(PortraitSet::paletteCount) * 32,
                     CharacterSpriteSet::paletteOffset + uint32_t(CharacterSpriteSet::paletteCount) * 32,
                     CharacterSpriteSet::graphicsBlockOffset + CharacterSpriteSet::graphicsBlockSize});
}

// A file whose monster graphics cannot be found, or that cannot hold the areas the
// data sets read: the reason, else empty.
std::string contentProblem(const RomImage& image)
{
    const int64_t fileSize = image.size();
    if (fileSize == 0)
        return "The file is empty.";
    const int64_t headerBytes = image.copierHeader() ? int64_t(copierHeaderSize) : 0;
    std::string why;
    const MonsterLayout layout = detectMonsterLayout(image, &why);
    // Without code that says where the graphics are, only an expanded ROM's places can
    // be assumed, and the game as sold has nothing there.
    if (layout.kind == MonsterLayout::Kind::Assumed && fileSize - headerBytes == unexpandedSize)
        return "The ROM has the game's original size of 3 MiB (" + std::to_string(fileSize) +
               " bytes), but Quillfern cannot tell where it keeps the monster graphics: " + why + ".";
    const int64_t needed = int64_t(std::max(layout.end(), otherSetsEnd())) + headerBytes;
    if (fileSize < needed)
        return "The file is only " + std::to_string(fileSize) +
               " bytes long, shorter than the areas Quillfern reads (" + std::to_string(needed) + " bytes).";
    return {};
}

} // namespace

uint32_t romSizeNeeded()
{
    return std::max(MonsterLayout::expanded().end(), otherSetsEnd());
}

FileBytes readWholeRomFile(const std::string& path)
{
    FileRead read = readWholeFile(path, largestRomFileSize);
    if (!read.ok())
        return readRefusal(read, path);
    FileBytes result;
    result.ok = true;
    result.bytes = std::move(read.bytes);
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
                   (detected == CopierHeader::Unrecognised && hasCopierHeaderBySize(uint64_t(fileSize)));
    opening.image.emplace(std::move(file.bytes), headered);
    // Before any question: nobody is asked about a file that cannot be loaded anyway.
    if (std::string problem = contentProblem(*opening.image); !problem.empty()) {
        opening.image.reset();
        opening.reason = std::move(problem);
        return opening;
    }
    if (header == HeaderChoice::Auto && detected == CopierHeader::Unrecognised && !loadUnrecognised())
        opening.image.reset();
    return opening;
}
