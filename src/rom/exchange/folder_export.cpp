#include "rom/exchange/folder_export.h"

#include "image/file_error.h"
#include "image/write_image_file.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/entry_names.h"
#include "rom/exchange/export_pictures.h"
#include "rom/monsters/monster_set.h"
#include "rom/exchange/picture_folder.h"
#include "rom/portraits/portrait_set.h"
#include "rom/characters/sprite_sheet.h"

int pictureFolderSize()
{
    int count = 0;
    for (const FolderGroup& group : pictureFolderGroups)
        count += group.count;
    return count;
}

namespace {

struct Entry {
    std::string name;
    IndexedImage picture;
};

Entry entryOf(const MonsterSet& monsters, const PortraitSet& portraits, const CharacterSpriteSet& characters,
              FolderKind kind, int index)
{
    switch (kind) {
    case FolderKind::Monster:
    case FolderKind::Esper: {
        const int entry = kind == FolderKind::Esper ? MonsterSet::monsterCount + index : index;
        const MonsterGraphic& graphic = monsters.graphic(entry);
        return {graphic.name, monsterExportPicture(graphic)};
    }
    case FolderKind::Portrait: return {portraitNames[size_t(index)], portraitPicture(portraits, index)};
    case FolderKind::Character: break;
    }
    return {characterNames[size_t(index)], composeSpriteSheet(characters, index)};
}

} // namespace

OperationResult exportPictureFolder(const MonsterSet& monsters, const PortraitSet& portraits,
                                    const CharacterSpriteSet& characters, const std::filesystem::path& folder,
                                    const std::string& extension, const std::function<bool(int written)>& progress)
{
    int written = 0;
    for (const FolderGroup& group : pictureFolderGroups) {
        const std::filesystem::path target = folder / group.folder;
        std::error_code error;
        std::filesystem::create_directories(target, error);
        if (error)
            return OperationResult::failure("Cannot create " + target.string() + ": " + error.message());
        for (int i = 0; i < group.count; ++i) {
            const Entry entry = entryOf(monsters, portraits, characters, group.kind, i);
            const std::string path = (target / pictureFileName(i, entry.name, extension)).string();
            if (!WriteImageFile(entry.picture, path, entry.picture.width, entry.picture.height))
                return OperationResult::failure(errorWritingFile(path));
            ++written;
            if (progress && !progress(written))
                return OperationResult::success();
        }
    }
    return OperationResult::success();
}
