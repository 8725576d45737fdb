/*
 * Handles the raw .bin/.pal pair. It derives the .pal name from the .bin path and converts 16
 * colours to and from 32 bytes of SNES colour words, low byte first. It reads a file only when it
 * holds exactly the expected size, and writes a file whole.
 */
#include "rom/exchange/raw_pair.h"

#include "file/file_read.h"
#include "file/file_write.h"
#include "image/file_error.h"
#include "rom/snes_color.h"

namespace raw_pair {

std::string paletteFileName(const std::string& binPath)
{
    // The last four characters are replaced whatever they are: "face.bin" gives "face.pal" and
    // "tiles" gives "t.pal". A path of four or fewer characters keeps them, so "a.b" gives
    // "a.b.pal".
    if (binPath.size() <= 4)
        return binPath + ".pal";
    return binPath.substr(0, binPath.size() - 4) + ".pal";
}

std::vector<uint8_t> colourWords(const std::array<RgbColor, 16>& colours)
{
    std::vector<uint8_t> words;
    for (const RgbColor& colour : colours) {
        const SnesWordBytes word = rgbToSnes(colour);
        words.push_back(word.low);
        words.push_back(word.high);
    }
    return words;
}

std::array<RgbColor, 16> coloursFromWords(const std::vector<uint8_t>& words)
{
    std::array<RgbColor, 16> colours{};
    // Colours with no whole word stay zero-initialised, and bytes past 32 are ignored: 5 bytes
    // fill colours 0 and 1 only.
    for (size_t i = 0; i < colours.size() && 2 * i + 1 < words.size(); ++i)
        colours[i] = snesToRgb(words[2 * i], words[2 * i + 1]);
    return colours;
}

namespace {

std::string sizeRefusal(const std::string& path, const std::string& found, size_t size, const std::string& what)
{
    return path + " " + found + "; " + what + " take " + std::to_string(size) + ". Nothing was imported.";
}

} // namespace

Read readExactly(const std::string& path, size_t size, const std::string& what)
{
    Read read;
    // Nothing larger than the one size that fits is read into memory.
    FileRead file = readWholeFile(path, size);
    switch (file.problem) {
    case FileRead::Problem::None: break;
    case FileRead::Problem::TooLarge:
        // The size found is named so the user sees how far off the file is.
        read.reason = sizeRefusal(path, "holds " + std::to_string(file.size) + " bytes", size, what);
        return read;
    case FileRead::Problem::GrewTooLarge:
        read.reason = sizeRefusal(path, "holds more than " + std::to_string(size) + " bytes", size, what);
        return read;
    case FileRead::Problem::Folder: read.reason = sizeRefusal(path, "is a folder", size, what); return read;
    case FileRead::Problem::NotRegular:
        read.reason = sizeRefusal(path, "is not a regular file (a device or a pipe)", size, what);
        return read;
    case FileRead::Problem::Unreadable: read.reason = errorOpeningFile(path); return read;
    }
    // A readable file of the wrong length, usually a short one, is refused with its byte count.
    if (file.bytes.size() != size) {
        read.reason = sizeRefusal(path, "holds " + std::to_string(file.bytes.size()) + " bytes", size, what);
        return read;
    }
    read.bytes = std::move(file.bytes);
    read.ok = true;
    return read;
}

OperationResult write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The failure message names the file, not the cause returned by writeFileAllOrNothing.
    if (!writeFileAllOrNothing(path, bytes).ok())
        return OperationResult::failure(errorWritingFile(path));
    return OperationResult::success();
}

} // namespace raw_pair
