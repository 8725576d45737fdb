#include "file/file_write.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

FileWrite failed(FileWrite::Step step, int error)
{
    // A seam step that failed without saying why is still a failure.
    return FileWrite{step, std::strerror(error != 0 ? error : EIO)};
}

// The file a path names once every symbolic link on the way is followed; the path
// itself when nothing is there yet (a link that leads nowhere is then replaced).
fs::path fileBehind(const fs::path& path)
{
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    return error ? path : real;
}

fs::path folderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Six letters or digits, from a generator seeded without std::random_device (which
// may throw where the system has no entropy source); O_EXCL keeps the name unique.
std::string randomSuffix()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::minstd_rand names(
        uint32_t(::getpid()) ^ uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::string suffix(6, 'X');
    for (char& c : suffix)
        c = letters[names() % (sizeof letters - 1)];
    return suffix;
}

// Creates a new empty file ".<name>.quillfern-XXXXXX" beside `file`; false with errno
// set when none could be made. The mode lets the umask apply.
bool createWorkFile(const fs::path& file, fs::path& workPath)
{
    const std::string hidden = "." + file.filename().string() + ".quillfern-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        workPath = file.parent_path() / (hidden + randomSuffix());
        const int fd = ::open(workPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

FileWrite writeInPlace(const fs::path& file, std::span<const uint8_t> bytes, SaveFileSystem& files)
{
    errno = 0;
    if (files.writeFile(file, bytes, {}))
        return {};
    // The open does not wait for a reader: a pipe without one says so.
    if (errno == ENXIO)
        return FileWrite{FileWrite::Step::Write, "nothing reads from the pipe"};
    return failed(FileWrite::Step::Write, errno);
}

FileWrite writeBesideAndRename(const fs::path& file, bool exists, std::span<const uint8_t> bytes,
                               SaveFileSystem& files)
{
    fs::path workPath;
    if (!createWorkFile(file, workPath))
        return failed(FileWrite::Step::WorkFile, errno);
    errno = 0;
    const bool written = files.writeFile(workPath, bytes, exists ? file : fs::path()) && files.syncFile(workPath);
    const FileWrite::Step step = written ? FileWrite::Step::Rename : FileWrite::Step::Write;
    if (!written || !files.renameFile(workPath, file)) {
        const int error = errno;
        files.removeFile(workPath);
        return failed(step, error);
    }
    errno = 0;
    if (!files.syncFolder(folderOf(file)))
        return failed(FileWrite::Step::SyncFolder, errno);
    return {};
}

} // namespace

FileWrite writeFileAllOrNothing(const fs::path& path, std::span<const uint8_t> bytes, SaveFileSystem& files,
                                LinkAtTarget link)
{
    const fs::path file = link == LinkAtTarget::WriteThrough ? fileBehind(path) : path;
    struct stat status {};
    // lstat: with LinkAtTarget::Replace a link at the path is a name to put the new
    // file under, never a way to another file.
    const bool exists = ::lstat(file.c_str(), &status) == 0;
    const bool isLink = exists && S_ISLNK(status.st_mode);
    if (exists && !isLink && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        return writeInPlace(file, bytes, files);
    if (exists && !isLink) {
        if (const std::string problem = files.writeProblem(file); !problem.empty())
            return FileWrite{FileWrite::Step::NotWritable, problem};
    }
    return writeBesideAndRename(file, exists && !isLink, bytes, files);
}
