#include "file/file_write.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "file/system_error.h"

namespace {

namespace fs = std::filesystem;

FileWrite failed(FileWrite::Step step, int error)
{
    // A seam step that failed without saying why is still a failure.
    return FileWrite{step, systemErrorText(error)};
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
#ifdef _WIN32
    const uint32_t process = uint32_t(::GetCurrentProcessId());
#else
    const uint32_t process = uint32_t(::getpid());
#endif
    thread_local std::minstd_rand names(process ^
                                        uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::string suffix(6, 'X');
    for (char& c : suffix)
        c = letters[names() % (sizeof letters - 1)];
    return suffix;
}

// Makes the new empty file; false when it exists already or cannot be made, with the
// system's reason left where lastSystemError() finds it.
bool createNewFile(const fs::path& path, bool& exists)
{
#ifdef _WIN32
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
        return true;
    }
    exists = ::GetLastError() == ERROR_FILE_EXISTS || ::GetLastError() == ERROR_ALREADY_EXISTS;
#else
    // The mode lets the umask apply.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    exists = errno == EEXIST;
#endif
    return false;
}

// Creates a new empty file ".<name>.quillfern-XXXXXX" beside `file`; false with the
// system's reason set when none could be made.
bool createWorkFile(const fs::path& file, fs::path& workPath)
{
    // Put together as a path, so a name in any script stays whole on every system.
    fs::path hidden = ".";
    hidden += file.filename();
    hidden += ".quillfern-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = hidden;
        name += randomSuffix();
        workPath = file.parent_path() / name;
        bool exists = false;
        if (createNewFile(workPath, exists))
            return true;
        if (!exists)
            return false;
    }
    return false;
}

FileWrite writeInPlace(const fs::path& file, std::span<const uint8_t> bytes, SaveFileSystem& files)
{
    clearSystemError();
    if (files.writeFile(file, bytes, {}))
        return {};
#ifndef _WIN32
    // The open does not wait for a reader: a pipe without one says so.
    if (errno == ENXIO)
        return FileWrite{FileWrite::Step::Write, "nothing reads from the pipe"};
#endif
    return failed(FileWrite::Step::Write, lastSystemError());
}

FileWrite writeBesideAndRename(const fs::path& file, bool exists, std::span<const uint8_t> bytes,
                               SaveFileSystem& files)
{
    fs::path workPath;
    if (!createWorkFile(file, workPath))
        return failed(FileWrite::Step::WorkFile, lastSystemError());
    clearSystemError();
    const bool written = files.writeFile(workPath, bytes, exists ? file : fs::path()) && files.syncFile(workPath);
    const FileWrite::Step step = written ? FileWrite::Step::Rename : FileWrite::Step::Write;
    if (!written || !files.renameFile(workPath, file)) {
        const int error = lastSystemError();
        files.removeFile(workPath);
        return failed(step, error);
    }
    clearSystemError();
    if (!files.syncFolder(folderOf(file)))
        return failed(FileWrite::Step::SyncFolder, lastSystemError());
    return {};
}

// What is at the path itself, a link not followed.
enum class Found { Nothing, File, Folder, Link, Other };

Found whatIsAt(const fs::path& file)
{
#ifdef _WIN32
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (error || !fs::exists(status))
        return Found::Nothing;
    if (fs::is_symlink(status))
        return Found::Link;
    if (fs::is_regular_file(status))
        return Found::File;
    return fs::is_directory(status) ? Found::Folder : Found::Other;
#else
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0)
        return Found::Nothing;
    if (S_ISLNK(status.st_mode))
        return Found::Link;
    if (S_ISREG(status.st_mode))
        return Found::File;
    return S_ISDIR(status.st_mode) ? Found::Folder : Found::Other;
#endif
}

} // namespace

FileWrite writeFileAllOrNothing(const FilePath& path, std::span<const uint8_t> bytes, SaveFileSystem& files,
                                LinkAtTarget link)
{
    const fs::path file = link == LinkAtTarget::WriteThrough ? fileBehind(path) : path.path();
    // With LinkAtTarget::Replace a link at the path is a name to put the new file
    // under, never a way to another file.
    const Found found = whatIsAt(file);
    const bool exists = found != Found::Nothing;
    const bool isLink = found == Found::Link;
    if (found == Found::Other)
        return writeInPlace(file, bytes, files);
    if (exists && !isLink) {
        if (const std::string problem = files.writeProblem(file); !problem.empty())
            return FileWrite{FileWrite::Step::NotWritable, problem};
    }
    return writeBesideAndRename(file, exists && !isLink, bytes, files);
}
