/*
 * Reads palette files of several text and binary layouts into a PaletteLoad, and writes colours
 * back out in the layouts named by palette_format. ReadPaletteFile tries the layouts in a fixed
 * order: the content signatures first, then the hex test, then file sizes. It hands the bytes to
 * one reader, and each reader collects raw colours and ends either in loaded, which sends them
 * through nearestGameColour, or in damaged with a reason sentence. Writing goes from the path's
 * extension through paletteKindForName to EncodePaletteFile, and an empty encoding stops
 * WritePaletteFile before anything is written.
 */
#include "image/palette_file.h"

#include "image/palette_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "file/file_read.h"
#include "file/file_write.h"
#include "image/game_colour.h"
#include "image/little_endian.h"
#include "image/file_error.h"

namespace {

// 256 entries of three bytes give 768; the longer form keeps its count at offsets 768 and 769.
constexpr size_t actTableSize = 768;
constexpr size_t actWithCountSize = 772;
// Every written kind shares this cap, so an Adobe table, which has exactly 256 slots, always has
// room.
constexpr size_t maxWrittenColours = 256;

// Names the kind in the reason sentences; the final return serves only a value outside the
// enumerators.
const char* kindName(PaletteFileKind kind)
{
    switch (kind) {
    case PaletteFileKind::Jasc: return "JASC-PAL";
    case PaletteFileKind::Riff: return "RIFF";
    case PaletteFileKind::Gimp: return "GIMP";
    case PaletteFileKind::Act: return "Adobe colour table";
    case PaletteFileKind::Hex: return "hex";
    case PaletteFileKind::GameWords: return "game colour word";
    }
    return "palette";
}

// A load that carries no colours; callers say why through result and reason.
PaletteLoad refusal(PaletteFileResult result, std::string reason)
{
    PaletteLoad load;
    load.result = result;
    load.reason = std::move(reason);
    return load;
}

// Sets the kind too, so the caller can tell which reader refused the file; detail is a bare clause
// such as "its data chunk is cut off", which gets its capital and full stop here.
PaletteLoad damaged(PaletteFileKind kind, const std::string& detail)
{
    PaletteLoad load = refusal(PaletteFileResult::Damaged,
                               std::string("The ") + kindName(kind) + " palette file is damaged: " + detail + ".");
    load.kind = kind;
    return load;
}

// A load of the colours read, each taken to the game's steps; Empty without any.
PaletteLoad loaded(PaletteFileKind kind, const std::vector<RgbColor>& colours)
{
    PaletteLoad load;
    load.kind = kind;
    if (colours.empty()) {
        load.result = PaletteFileResult::Empty;
        load.reason = std::string("The ") + kindName(kind) + " palette file holds no colours.";
        return load;
    }
    // Colours keep their file order and any duplicates; only each channel is moved to the game's
    // nearest step.
    for (RgbColor colour : colours)
        load.colours.push_back(nearestGameColour(colour));
    return load;
}

// --- Text --------------------------------------------------------------------------

std::string_view textOf(std::span<const uint8_t> file)
{
    // The view borrows the file's bytes, so the lines and words cut from it are valid only while
    // `file` lives; every reader finishes before ReadPaletteFile returns.
    std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3); // a UTF-8 byte order mark
    return text;
}

// The lines of a text, without their line ends and trailing blanks.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Trimming the end also removes the \r of Windows line ends, so a count line "16\r" parses
        // as 16.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.remove_suffix(1);
        lines.push_back(line);
        // A text ending in \n gives no empty last line: after the final cut nothing is left and
        // the loop stops.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> wordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    // Any run of blanks, tabs included, separates words, and leading or trailing blanks make no
    // empty word.
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        const size_t start = at;
        while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        if (at > start)
            words.push_back(line.substr(start, at - start));
    }
    return words;
}

// A whole word of decimal digits naming 0 .. limit.
std::optional<int> numberOf(std::string_view word, int limit)
{
    int value = 0;
    // A leading '-' parses but is refused by value < 0; a '+', a leading blank or trailing letters
    // fail the parse or the end check, and a value too big for int fails the parse.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0 || value > limit)
        return std::nullopt;
    return value;
}

// The colour of three words of 0 .. 255.
std::optional<RgbColor> colourOfWords(std::span<const std::string_view> words)
{
    if (words.size() < 3)
        return std::nullopt;
    // Words past the third are not looked at here; readJasc limits how many there may be, and
    // readGimp lets them be the colour's name.
    const auto red = numberOf(words[0], 255), green = numberOf(words[1], 255), blue = numberOf(words[2], 255);
    if (!red || !green || !blue)
        return std::nullopt;
    return RgbColor(uint8_t(*red), uint8_t(*green), uint8_t(*blue));
}

std::string lineText(size_t index)
{
    // index is zero-based, so the message counts lines from 1.
    return "line " + std::to_string(index + 1) + " is not a colour of three numbers from 0 to 255";
}

// "JASC-PAL", a version line, the colour count, then one "R G B" line per colour (a
// fourth number, written by some programs for alpha, is allowed and ignored).
PaletteLoad readJasc(std::string_view text)
{
    const std::vector<std::string_view> lines = linesOf(text);
    // Index 2 is the third line; the version on the second line is never checked.
    const auto count = lines.size() > 2 ? numberOf(lines[2], 65535) : std::nullopt;
    if (!count)
        return damaged(PaletteFileKind::Jasc, "its third line is not the number of colours");
    std::vector<RgbColor> colours;
    // Lines past the named count are not read, so text after the last colour never makes the file
    // damaged.
    for (size_t i = 3; i < lines.size() && colours.size() < size_t(*count); ++i) {
        const std::vector<std::string_view> words = wordsOf(lines[i]);
        // Five or more words mark the line as damaged.
        const auto colour = words.size() <= 4 ? colourOfWords(words) : std::nullopt;
        if (!colour)
            return damaged(PaletteFileKind::Jasc, lineText(i));
        colours.push_back(*colour);
    }
    // Worked case: a count of 16 with only 14 colour lines gives "it names 16 colours but holds
    // 14"; a count of 0 reads no line and ends as Empty in loaded.
    if (colours.size() < size_t(*count))
        return damaged(PaletteFileKind::Jasc, "it names " + std::to_string(*count) + " colours but holds " +
                                                  std::to_string(colours.size()));
    return loaded(PaletteFileKind::Jasc, colours);
}

bool isGimpHeaderLine(std::string_view line)
{
    // Lines are already trimmed at the end, so a line of only blanks is empty here, while a line
    // with blanks before # is not a header line and is parsed as a colour.
    return line.empty() || line.starts_with("#") || line.starts_with("Name:") || line.starts_with("Columns:");
}

// "GIMP Palette", then colour lines "R G B name", with Name and Columns lines,
// comments (#) and blank lines anywhere among them.
PaletteLoad readGimp(std::string_view text)
{
    const std::vector<std::string_view> lines = linesOf(text);
    std::vector<RgbColor> colours;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (isGimpHeaderLine(lines[i]))
            continue;
        const std::vector<std::string_view> words = wordsOf(lines[i]);
        const auto colour = colourOfWords(words);
        if (!colour)
            return damaged(PaletteFileKind::Gimp, lineText(i));
        colours.push_back(*colour);
    }
    return loaded(PaletteFileKind::Gimp, colours);
}

// RRGGBB or #RRGGBB, in any letter case.
std::optional<RgbColor> hexColourOf(std::string_view line)
{
    // Leading blanks are dropped here; trailing ones were already trimmed by linesOf.
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
        line.remove_prefix(1);
    if (line.starts_with("#"))
        line.remove_prefix(1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value, 16);
    // The length test refuses short forms such as "fff" and longer ones such as "ffffff00", which
    // from_chars alone would accept.
    if (line.size() != 6 || error != std::errc() || end != line.data() + line.size())
        return std::nullopt;
    // Worked number: "#1A2B3C" gives value 0x1A2B3C, so red 0x1A, green 0x2B, blue 0x3C; each
    // uint8_t cast keeps the low byte of its shift.
    return RgbColor(uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value));
}

bool isBlank(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Text whose first line that is not blank is a colour.
bool looksLikeHex(std::string_view text)
{
    // Only the first non-blank line decides, so a later bad line makes readHex report damage
    // instead of NotAPalette.
    for (std::string_view line : linesOf(text)) {
        if (!isBlank(line))
            return hexColourOf(line).has_value();
    }
    return false;
}

PaletteLoad readHex(std::string_view text)
{
    const std::vector<std::string_view> lines = linesOf(text);
    std::vector<RgbColor> colours;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (isBlank(lines[i]))
            continue;
        const auto colour = hexColourOf(lines[i]);
        if (!colour)
            return damaged(PaletteFileKind::Hex,
                           "line " + std::to_string(i + 1) + " is not a colour written RRGGBB");
        colours.push_back(*colour);
    }
    return loaded(PaletteFileKind::Hex, colours);
}

// --- Binary ------------------------------------------------------------------------

bool startsWith(std::span<const uint8_t> file, std::string_view text, size_t at = 0)
{
    // The size test keeps std::equal inside the file when at plus the text's length would reach
    // past its end.
    return file.size() >= at + text.size() && std::equal(text.begin(), text.end(), file.begin() + long(at));
}

// "RIFF", its size, "PAL ", then chunks; the "data" chunk holds a LOGPALETTE: a
// version word, the colour count, then red, green, blue and a flags byte per colour.
PaletteLoad readRiff(std::span<const uint8_t> file)
{
    // Offset 12 is just past "RIFF", its size field and "PAL "; the size field is not used, and
    // the walk is bounded by the file's length.
    size_t at = 12;
    // at never exceeds file.size(): a skip checks the padded length against what remains before
    // moving, so this subtraction cannot wrap.
    while (file.size() - at >= 8) {
        const size_t length = readLe32(file.data() + at + 4);
        const size_t body = at + 8;
        if (!startsWith(file, "data", at)) {
            // Chunks start on even offsets: an odd length is followed by a pad byte.
            const size_t padded = length + (length & 1);
            // The check is written as padded > remaining rather than body + padded > size, so a
            // huge length from the file cannot overflow the sum; breaking leads to "no complete
            // data chunk".
            if (padded > file.size() - body)
                break;
            at = body + padded;
            continue;
        }
        if (length < 4 || length > file.size() - body)
            return damaged(PaletteFileKind::Riff, "its data chunk is cut off");
        // The count is the second word of the LOGPALETTE; the version word at body is skipped.
        const size_t count = readLe16(file.data() + body + 2);
        // Worked number: 16 colours need 4 + 16 × 4 = 68 bytes, so a data chunk of length 68 or
        // more passes; the flags byte of each entry is never read.
        if (4 + 4 * count > length)
            return damaged(PaletteFileKind::Riff, "it names " + std::to_string(count) +
                                                      " colours but its data chunk holds fewer");
        std::vector<RgbColor> colours;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* entry = file.data() + body + 4 + 4 * i;
            colours.push_back(RgbColor(entry[0], entry[1], entry[2]));
        }
        return loaded(PaletteFileKind::Riff, colours);
    }
    return damaged(PaletteFileKind::Riff, "it has no complete data chunk");
}

// 256 entries of red, green, blue; a 772-byte file adds the number of entries in use
// and the transparent index, both big-endian (the latter is not needed here).
PaletteLoad readAct(std::span<const uint8_t> file)
{
    size_t count = 256;
    if (file.size() == actWithCountSize) {
        // Big-endian: bytes 0x00 0x10 give 16, and only the first 16 entries are read; a count of
        // 0 ends as Empty in loaded.
        count = size_t(file[actTableSize]) << 8 | file[actTableSize + 1];
        if (count > 256)
            return damaged(PaletteFileKind::Act, "it names " + std::to_string(count) + " colours; it holds 256");
    }
    std::vector<RgbColor> colours;
    for (size_t i = 0; i < count; ++i)
        colours.push_back(RgbColor(file[3 * i], file[3 * i + 1], file[3 * i + 2]));
    return loaded(PaletteFileKind::Act, colours);
}

PaletteLoad readGameWords(std::span<const uint8_t> file)
{
    std::vector<RgbColor> colours;
    // Each pair of bytes is one little-endian game word, so a 32-byte file gives 16 colours.
    for (size_t i = 0; i + 1 < file.size(); i += 2)
        colours.push_back(colourOfGameWord(readLe16(file.data() + i)));
    return loaded(PaletteFileKind::GameWords, colours);
}

// --- Writing -----------------------------------------------------------------------

void appendText(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

std::string decimalColour(RgbColor colour)
{
    return std::to_string(colour.red) + " " + std::to_string(colour.green) + " " + std::to_string(colour.blue);
}

std::vector<uint8_t> jascBytes(std::span<const RgbColor> colours)
{
    std::vector<uint8_t> out;
    // Lines end in CR LF and the version line is always 0100; the count written is the list's
    // size, which readJasc requires the colour lines to match.
    appendText(out, "JASC-PAL\r\n0100\r\n" + std::to_string(colours.size()) + "\r\n");
    for (RgbColor colour : colours)
        appendText(out, decimalColour(colour) + "\r\n");
    return out;
}

std::vector<uint8_t> gimpBytes(std::span<const RgbColor> colours, const std::string& name)
{
    std::vector<uint8_t> out;
    // Columns is fixed at 16; the lone # is an empty comment line, which readGimp skips like the
    // Name and Columns lines.
    appendText(out, "GIMP Palette\nName: " + name + "\nColumns: 16\n#\n");
    for (size_t i = 0; i < colours.size(); ++i)
        appendText(out, decimalColour(colours[i]) + "\tIndex " + std::to_string(i) + "\n");
    return out;
}

std::vector<uint8_t> hexBytes(std::span<const RgbColor> colours)
{
    std::vector<uint8_t> out;
    for (RgbColor colour : colours) {
        // Eight bytes hold six hex digits, the newline and snprintf's terminator; %02x writes
        // lower case, which readHex accepts.
        char line[8];
        std::snprintf(line, sizeof line, "%02x%02x%02x\n", colour.red, colour.green, colour.blue);
        appendText(out, line);
    }
    return out;
}

// All 256 entries (black past the colours), the count, and index 0 as the transparent
// one, as the picture writers mark it.
std::vector<uint8_t> actBytes(std::span<const RgbColor> colours)
{
    // All 772 bytes start at zero: the colours fill the front, the count goes into 768 and 769,
    // and 770 and 771 stay 0, which is the transparent index.
    std::vector<uint8_t> out(actWithCountSize, 0);
    for (size_t i = 0; i < colours.size(); ++i) {
        out[3 * i] = colours[i].red;
        out[3 * i + 1] = colours[i].green;
        out[3 * i + 2] = colours[i].blue;
    }
    // Worked number: 256 colours give 0x01 0x00, the largest count readAct accepts.
    out[actTableSize] = uint8_t(colours.size() >> 8);
    out[actTableSize + 1] = uint8_t(colours.size());
    return out;
}

std::vector<uint8_t> gameWordBytes(std::span<const RgbColor> colours)
{
    // Only 8 or 16 words, so the file is 16 or 32 bytes, the sizes ReadPaletteFile takes as game
    // words.
    if (colours.size() != 8 && colours.size() != 16)
        return {};
    std::vector<uint8_t> out(2 * colours.size(), 0);
    for (size_t i = 0; i < colours.size(); ++i)
        writeLe16(out, 2 * i, gameWordOf(colours[i]));
    return out;
}

} // namespace

PaletteLoad ReadPaletteFile(std::span<const uint8_t> file)
{
    // Checked first so that an empty file is Empty rather than NotAPalette.
    if (file.empty())
        return refusal(PaletteFileResult::Empty, "The palette file is empty.");
    const std::string_view text = textOf(file);
    // The order matters: the text signatures and RIFF come before the hex test and the size tests
    // come last, so a 768-byte JASC text is read as text, not as an Adobe table.
    if (text.starts_with("JASC-PAL"))
        return readJasc(text);
    if (startsWith(file, "RIFF") && startsWith(file, "PAL ", 8))
        return readRiff(file);
    if (text.starts_with("GIMP Palette"))
        return readGimp(text);
    // Any file whose first non-blank line is a hex colour goes to readHex, even when the rest is
    // not text.
    if (looksLikeHex(text))
        return readHex(text);
    // Only the size identifies these two kinds, so any other content of 768, 772, 16 or 32 bytes
    // is read as colours.
    if (file.size() == actTableSize || file.size() == actWithCountSize)
        return readAct(file);
    if (file.size() == 16 || file.size() == 32)
        return readGameWords(file);
    return refusal(PaletteFileResult::NotAPalette,
                   "The file is not a palette this program can read (JASC-PAL or RIFF .pal, GIMP .gpl, Adobe .act, "
                   "hex colours, or the game's colour words in 16 or 32 bytes).");
}

PaletteLoad ReadPaletteFile(const std::string& path)
{
    // The read is capped at the palette size limit; a failed read gives CannotOpen with a message
    // built from the path and that limit.
    FileRead file = readWholeFile(path, paletteFileLimit.bytes);
    if (!file.ok())
        return refusal(PaletteFileResult::CannotOpen, errorOpeningFile(path, paletteFileLimit));
    return ReadPaletteFile(std::span<const uint8_t>(file.bytes));
}

std::vector<uint8_t> EncodePaletteFile(PaletteFileKind kind, std::span<const RgbColor> colours,
                                       const std::string& name)
{
    // The shared limit is checked first, so each builder below can count on 1 to 256 colours.
    if (colours.empty() || colours.size() > maxWrittenColours)
        return {};
    switch (kind) {
    case PaletteFileKind::Jasc: return jascBytes(colours);
    case PaletteFileKind::Gimp: return gimpBytes(colours, name);
    case PaletteFileKind::Act: return actBytes(colours);
    case PaletteFileKind::Hex: return hexBytes(colours);
    case PaletteFileKind::GameWords: return gameWordBytes(colours);
    // RIFF is listed so the switch names every kind; it falls through to the empty result.
    case PaletteFileKind::Riff: break;
    }
    return {};
}

bool WritePaletteFile(std::span<const RgbColor> colours, const std::string& path)
{
    // The extension alone picks the kind; an unknown extension writes nothing.
    const std::optional<PaletteFileKind> kind = paletteKindForName(path);
    if (!kind)
        return false;
    const std::vector<uint8_t> bytes =
        EncodePaletteFile(*kind, colours, std::filesystem::path(path).stem().string());
    // An empty encoding returns false before writeFileAllOrNothing is called.
    return !bytes.empty() && writeFileAllOrNothing(path, bytes).ok();
}
