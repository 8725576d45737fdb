#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "rom/picture_kind.h"

// The folder a hack's graphics are kept in: one subfolder per kind of picture, each
// picture named "NNN Name.ext", where the number picks the entry and the name after
// it is only for people (it may be changed freely). Export All writes this layout and
// Import All reads it back; the subfolders are the kinds' folders.

// "NNN NAME.ext": the three-digit index and the name with path separators and
// control characters dropped and no leading dots, so the file always lands inside its
// folder; the number alone when nothing of the name is left.
std::string pictureFileName(int index, const std::string& name, const std::string& extension);

// One picture file of the folder and the entry it is for. `shownName` is how reports
// name it: the subfolder and the file name ("monsters/012 Bomb.png"), on one line (a
// control character in the name written as an escape: "\n"). The ignored files are
// named the same way.
struct FolderPicture {
    PictureKind kind = PictureKind::Monster;
    int index = 0;
    std::filesystem::path path;
    std::string shownName;
    // A .bin of tiles with the .pal of colours beside it (the .pal may be missing).
    bool rawPair = false;
};

// What a folder holds: its pictures, ordered by kind, then entry, then name, and
// every other file or folder in it (listed for the user, never read). Hidden names
// (a leading dot, as version control keeps its own files) are passed over silently.
struct PictureFolderScan {
    std::vector<FolderPicture> pictures;
    std::vector<std::string> ignored;
    // Why the folder could not be read; empty when it was.
    std::string error;

    bool ok() const { return error.empty(); }
};

PictureFolderScan scanPictureFolder(const std::filesystem::path& folder);
