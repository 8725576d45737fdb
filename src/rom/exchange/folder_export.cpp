/*
 * Writes each entry of each picture kind as an image file in that kind's subfolder. targetPaths
 * lists every file in write order, and exportProblem checks the folder chain, the subfolders and
 * each target before anything is written. The write loop then walks pictureKinds and the indexes
 * in the same order, so the running count picks the matching path from the list. After the last
 * file, the folder is rescanned to find older pictures that Import All would also read.
 */
#include "rom/exchange/folder_export.h"

#include <set>

#include "file/utf8_path.h"
#include "image/file_error.h"
#include "image/write_image_file.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/exchange/kind_pictures.h"
#include "rom/exchange/open_rom_target.h"
#include "rom/monsters/monster_set.h"
#include "rom/exchange/picture_folder.h"
#include "rom/portraits/portrait_set.h"

// Sums the counts of the entries in pictureKinds.
int pictureFolderSize()
{
    int count = 0;
    for (const PictureKindInfo& group : pictureKinds)
        count += group.count;
    return count;
}

namespace {

// A refusal carries ok false and an empty leftOver list.
FolderExportResult refused(std::string message)
{
    return FolderExportResult{false, std::move(message), {}};
}

// Every file the export writes, in the order it writes them.
std::vector<std::filesystem::path> targetPaths(PictureSets sets, const std::filesystem::path& folder,
                                               const std::string& extension)
{
    std::vector<std::filesystem::path> paths;
    for (const PictureKindInfo& group : pictureKinds) {
        // The kind's pictures are used here only for the names that go into the file names.
        const std::unique_ptr<const KindPictures> pictures = kindPictures(group.kind, sets);
        for (int i = group.first; i < group.first + group.count; ++i)
            paths.push_back(folder / group.folder / pictureFileName(i, pictures->name(i), extension));
    }
    return paths;
}

// Why a file cannot go where the export would write it, else empty. A link there is
// replaced by the picture (the file it leads to stays as it is), so it is no problem.
std::string targetProblem(const std::filesystem::path& path, const std::string& romPath)
{
    // Refusing to overwrite the open ROM takes precedence over every other check.
    if (std::string refusal = openRomTargetRefusal(utf8FromPath(path), romPath); !refusal.empty())
        return refusal;
    std::error_code error;
    // symlink_status does not follow a link, so a link counts as replaceable whatever it points
    // to.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status) ||
        std::filesystem::is_symlink(status))
        return {};
    // Any other existing thing that is not a directory is reported as a device or a pipe.
    const char* what = std::filesystem::is_directory(status) ? "is a folder" : "is a device or a pipe";
    return "Cannot write " + utf8FromPath(path) + ": it " + what + ", where a picture goes. Nothing was written.";
}

std::string folderProblem(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    // A missing folder is fine, since it will be created; only an existing non-directory blocks
    // it.
    if (!std::filesystem::exists(status) || std::filesystem::is_directory(status))
        return {};
    return "Cannot create " + utf8FromPath(folder) + ": a file of that name is in the way. Nothing was written.";
}

// The first problem among every folder and file the export makes, else empty.
std::string exportProblem(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& targets,
                          const std::string& romPath)
{
    if (folder.empty())
        return "No folder was given: name the folder to export into. Nothing was written.";
    // Walks from the folder up through its parents: "out/a" checks "out/a" and then "out". The
    // loop stops at an empty parent, or at a root whose parent is itself.
    for (std::filesystem::path part = folder; !part.empty() && part != part.parent_path(); part = part.parent_path())
        if (std::string problem = folderProblem(part); !problem.empty())
            return problem;
    for (const PictureKindInfo& group : pictureKinds)
        if (std::string problem = folderProblem(folder / group.folder); !problem.empty())
            return problem;
    for (const std::filesystem::path& target : targets)
        if (std::string problem = targetProblem(target, romPath); !problem.empty())
            return problem;
    return {};
}

// The pictures Import All would read from the folder besides the ones just written.
std::vector<std::string> leftOverPictures(const std::filesystem::path& folder,
                                          const std::vector<std::filesystem::path>& written)
{
    std::vector<std::string> leftOver;
    // The folder is rescanned after writing. Anything it finds that this export did not write is
    // left over.
    const PictureFolderScan scan = scanPictureFolder(folder);
    std::set<std::filesystem::path> writtenSet(written.begin(), written.end());
    for (const FolderPicture& picture : scan.pictures)
        if (!writtenSet.count(picture.path))
            leftOver.push_back(picture.shownName);
    return leftOver;
}

} // namespace

FolderExportResult exportPictureFolder(const MonsterSet& monsters, const PortraitSet& portraits,
                                       const CharacterSpriteSet& characters, const std::filesystem::path& folder,
                                       const std::string& extension, const std::string& romPath,
                                       const std::function<bool(int written)>& progress)
{
    const PictureSets sets{monsters, portraits, characters};
    const std::vector<std::filesystem::path> targets = targetPaths(sets, folder, extension);
    // Every problem is found before the first file is written, so a refusal here leaves the disk
    // untouched.
    if (std::string problem = exportProblem(folder, targets, romPath); !problem.empty())
        return refused(std::move(problem));
    size_t written = 0;
    for (const PictureKindInfo& group : pictureKinds) {
        const std::filesystem::path subfolder = folder / group.folder;
        std::error_code error;
        // The first call also creates the export folder itself and any missing parents.
        std::filesystem::create_directories(subfolder, error);
        if (error)
            return refused("Cannot create " + utf8FromPath(subfolder) + ": " + error.message());
        const std::unique_ptr<const KindPictures> pictures = kindPictures(group.kind, sets);
        for (int i = group.first; i < group.first + group.count; ++i) {
            const IndexedImage picture = pictures->exportedPicture(i);
            // targets[written] is the right path only because targetPaths walks the groups and
            // indexes in this same order.
            const std::string path = utf8FromPath(targets[written]);
            // A write failure stops the export, and files already written stay in place.
            if (!WriteImageFile(picture, path, picture.width, picture.height))
                return refused(errorWritingFile(path));
            ++written;
            // Stopping returns the default result: ok, with no message and no leftOver list.
            if (progress && !progress(int(written)))
                return {};
        }
    }
    return FolderExportResult{true, {}, leftOverPictures(folder, targets)};
}
