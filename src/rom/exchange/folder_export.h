#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CharacterSpriteSet;
class MonsterSet;
class PortraitSet;

// How many pictures a folder export writes: every monster, esper, portrait and
// character.
int pictureFolderSize();

// What a folder export did: whether every picture was written (or the export was
// stopped), else why nothing was; and the pictures of an earlier export that Import
// All would also read, as reports name them ("monsters/000 OldName.png").
struct FolderExportResult {
    bool ok = true;
    std::string message;
    std::vector<std::string> leftOver;
};

// Writes every monster, esper, portrait and character as a picture of the given
// extension (".png", ".bmp", ".pcx" or ".gif") into the folder's layout (see
// picture_folder.h), creating the folder and its subfolders. Every target is checked
// before the first file is written, so a folder where a picture goes, a file where a
// subfolder goes, a device or pipe, or the open ROM (romPath) among them refuses the
// export with nothing written; so does an empty folder name. `progress` hears how many
// files are written after each one and may stop the export by returning false. A
// failure names the file or folder that could not be written and why. Once every
// picture is written, pictures already in the folder that Import All would read
// besides the new ones are listed in leftOver.
FolderExportResult exportPictureFolder(const MonsterSet& monsters, const PortraitSet& portraits,
                                       const CharacterSpriteSet& characters, const std::filesystem::path& folder,
                                       const std::string& extension, const std::string& romPath = {},
                                       const std::function<bool(int written)>& progress = nullptr);
