/*
 * Builds the file names Export All writes and scans a folder of that layout for Import All.
 * scanPictureFolder first lists the top-level entries. Then, for each kind whose subfolder exists,
 * it calls scanGroup, which sorts that folder's files and gathers the .bin stems so each .pal
 * finds its pair. scanGroup then files each entry either as a picture with its entry number or as
 * an ignored line with a reason. Top-level files and unknown folders are reported as ignored, and
 * the first read error ends the scan with a message.
 */
#include "file/utf8_path.h"
#include "rom/exchange/picture_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unordered_set>

#include "image/file_extension.h"
#include "rom/entry_names.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/monsters/monster_set.h"
#include "rom/portraits/portrait_set.h"

std::string pictureFileName(int index, const std::string& name, const std::string& extension)
{
    std::string safe;
    // Slashes and control bytes are always dropped, while dots are dropped only until something is
    // kept: "..Bomb" becomes "Bomb", but "a.b" stays.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
            continue;
        if (c == '.' && safe.empty())
            continue;
        safe.push_back(char(c));
    }
    // Trailing spaces are trimmed, so "Bomb/2 " becomes "Bomb2".
    while (!safe.empty() && safe.back() == ' ')
        safe.pop_back();
    return numberedName(index, safe) + extension;
}

namespace {

namespace fs = std::filesystem;

// The entry number a file name starts with: digits, then a space or the extension's
// dot. -1 when the name does not start so.
int leadingNumber(const std::string& fileName)
{
    size_t digits = 0;
    while (digits < fileName.size() && std::isdigit(static_cast<unsigned char>(fileName[digits])))
        ++digits;
    // Capping at six digits keeps std::stoi within int. A name made only of digits has no space or
    // extension after them and is refused. "012 Bomb.png" gives 12, "012.png" gives 12, and
    // "12Bomb.png" gives -1.
    if (digits == 0 || digits > 6 || digits == fileName.size())
        return -1;
    if (fileName[digits] != ' ' && fileName[digits] != '.')
        return -1;
    return std::stoi(fileName.substr(0, digits));
}

bool hidden(const fs::path& path)
{
    // A name whose first character is a dot counts as hidden.
    return utf8FromPath(path.filename()).rfind('.', 0) == 0;
}

const PictureKindInfo* groupNamed(const std::string& name)
{
    for (const PictureKindInfo& group : pictureKinds)
        if (name == group.folder)
            return &group;
    return nullptr;
}

std::string groupRange(const PictureKindInfo& group)
{
    // A group with first 0 and count 10 is shown as "<folder> 0-9".
    return std::string(group.folder) + " " + std::to_string(group.first) + "-" + std::to_string(group.first + group.count - 1);
}

// The names, without extension, of the .bin files of a folder (in any letter case of
// "bin"): a .pal is read with the .bin of its name, looked up here in one step so a
// folder of many pairs is scanned in time linear in its files.
std::unordered_set<std::string> tileFileStems(const std::vector<fs::path>& files)
{
    std::unordered_set<std::string> stems;
    for (const fs::path& file : files)
        if (hasRawTileExtension(utf8FromPath(file)))
            stems.insert(utf8FromPath(file.parent_path() / file.stem()));
    return stems;
}

// Why a file of a group's folder is not one of its pictures; empty when it is.
std::string whyIgnored(const PictureKindInfo& group, const fs::path& file, const std::unordered_set<std::string>& tileStems,
                       int number)
{
    const std::string name = utf8FromPath(file);
    const bool picture = hasImageFileExtension(name);
    const bool tiles = group.takesRawPair && hasRawTileExtension(name);
    if (group.takesRawPair && lowerCaseExtension(name) == ".pal")
        return tileStems.count(utf8FromPath(file.parent_path() / file.stem())) ? std::string() : "a .pal without the .bin of the same name";
    if (!picture && !tiles)
        return group.takesRawPair ? "not a .png, .bmp, .pcx or .gif picture, nor a .bin/.pal pair"
                                  : "not a .png, .bmp, .pcx or .gif picture";
    // The type reason is given before the number reason, so a non-picture is never reported as
    // wrongly numbered.
    if (number < 0)
        return "the name does not start with the entry's number";
    if (number < group.first || number >= group.first + group.count)
        return "there is no entry " + std::to_string(number) + " (" + groupRange(group) + ")";
    return std::string();
}

// A file name as one line of a report: a line break or another control character in
// it is written as an escape ("\n", "\x1b"), so that each line still names one file.
std::string oneLine(const std::string& name)
{
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (c == '\t')
            shown += "\\t";
        else if (byte < 0x20 || byte == 0x7f) {
            // The byte is shown as two hex digits: 0x1b becomes "\x1b", taking the high nibble 1
            // and the low nibble b.
            static const char digits[] = "0123456789abcdef";
            shown += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
        } else
            shown += c;
    }
    return shown;
}

void scanGroup(const PictureKindInfo& group, const fs::path& folder, PictureFolderScan& scan, std::error_code& error)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (hidden(entry.path()))
            continue;
        const std::string shown = std::string(group.folder) + "/" + oneLine(utf8FromPath(entry.path().filename()));
        std::error_code typeError;
        // A type that cannot be read leaves is_directory false, so that entry is treated as a
        // file.
        if (entry.is_directory(typeError))
            scan.ignored.push_back(shown + "/ (a folder inside " + group.folder + "/)");
        else
            files.push_back(entry.path());
    }
    if (error)
        return;
    // Sorting fixes the order of both the pictures and the ignored lines. It also gives pictures
    // of the same entry their name order, which the final stable sort keeps.
    std::sort(files.begin(), files.end());
    // The stems are gathered from the whole list before the loop, so a .pal that sorts ahead of
    // its .bin is still matched.
    const std::unordered_set<std::string> tileStems = tileFileStems(files);
    for (const fs::path& file : files) {
        const std::string fileName = utf8FromPath(file.filename());
        const std::string shown = std::string(group.folder) + "/" + oneLine(fileName);
        const int number = leadingNumber(fileName);
        const std::string why = whyIgnored(group, file, tileStems, number);
        if (!why.empty()) {
            scan.ignored.push_back(shown + " (" + why + ")");
            continue;
        }
        if (lowerCaseExtension(fileName) == ".pal")
            continue; // read with its .bin
        // The .bin of a pair is listed as a raw pair, and its .pal is picked up beside it.
        scan.pictures.push_back({group.kind, number, file, shown, hasRawTileExtension(fileName)});
    }
}

} // namespace

PictureFolderScan scanPictureFolder(const fs::path& folder)
{
    PictureFolderScan scan;
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    // The entries are collected first, so a read error is reported before any group is scanned.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        entries.push_back(entry);
    if (error) {
        scan.error = "Cannot read the folder " + utf8FromPath(folder) + ": " + error.message();
        return scan;
    }
    std::sort(entries.begin(), entries.end());
    for (const PictureKindInfo& group : pictureKinds) {
        const fs::path groupFolder = folder / group.folder;
        std::error_code typeError;
        // A kind whose subfolder is missing, or is not a folder, is skipped without a report.
        if (!fs::is_directory(groupFolder, typeError))
            continue;
        scanGroup(group, groupFolder, scan, error);
        if (error) {
            scan.error = "Cannot read the folder " + utf8FromPath(groupFolder) + ": " + error.message();
            return scan;
        }
    }
    for (const fs::directory_entry& entry : entries) {
        const std::string name = oneLine(utf8FromPath(entry.path().filename()));
        std::error_code typeError;
        // Hidden names are skipped, and so are the kind folders, because those were scanned above.
        if (hidden(entry.path()) || (entry.is_directory(typeError) && groupNamed(name)))
            continue;
        scan.ignored.push_back(entry.is_directory(typeError)
                                   ? name + "/ (not monsters/, espers/, portraits/ or characters/)"
                                   : name + " (not inside monsters/, espers/, portraits/ or characters/)");
    }
    // The sort orders pictures by kind, then entry. Being stable, it keeps the name order each
    // group's sort gave to pictures of the same entry.
    std::stable_sort(scan.pictures.begin(), scan.pictures.end(), [](const FolderPicture& a, const FolderPicture& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.index < b.index;
    });
    return scan;
}
