#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "rom/operation_result.h"

class CharacterSpriteSet;
class MonsterSet;
class PortraitSet;

// How many pictures a folder export writes: every monster, esper, portrait and
// character.
int pictureFolderSize();

// Writes every monster, esper, portrait and character as a picture of the given
// extension (".png", ".bmp", ".pcx" or ".gif") into the folder's layout (see
// picture_folder.h), creating the subfolders. `progress` hears how many files are
// written after each one and may stop the export by returning false. The failure
// names the file or folder that could not be written and why.
OperationResult exportPictureFolder(const MonsterSet& monsters, const PortraitSet& portraits,
                                    const CharacterSpriteSet& characters, const std::filesystem::path& folder,
                                    const std::string& extension,
                                    const std::function<bool(int written)>& progress = nullptr);
