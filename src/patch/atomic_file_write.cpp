#include "patch/atomic_file_write.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

PatchOutcome cannotWrite(const std::string& path, const std::string& role, int error)
{
    return PatchOutcome::failure(PatchStatus::FileError,
                                 "Cannot write " + role + " \"" + path + "\": " + std::strerror(error) + ".");
}

// The file a symbolic link at path leads to; path itself for anything else (and for
// a link that leads nowhere, which the rename then replaces).
std::string fileBehind(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

std::string folderOf(const std::string& file)
{
    const size_t slash = file.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

// Creates a new file beside `file` under a name no other file has; its descriptor,
// or -1 with errno set. O_EXCL makes the name ours; the mode lets the umask apply.
int createWorkFile(const std::string& file, std::string& workPath)
{
    const size_t slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // Seeded without std::random_device, which may throw where the system has no
    // entropy source; O_EXCL keeps the name unique anyway.
    thread_local std::minstd_rand names(
        uint32_t(::getpid()) ^ uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        workPath = folder + "." + name + ".quillfern-" + std::to_string(::getpid()) + "-" + std::to_string(names());
        const int fd = ::open(workPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Every byte, retrying where the system took only part or was interrupted.
bool writeAll(int fd, std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        done += size_t(written);
    }
    return true;
}

bool syncRetrying(int fd)
{
    int result;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// A replaced file keeps its permission bits.
bool keepPermissions(int fd, const std::string& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return true; // a new file
    return ::fchmod(fd, status.st_mode & 07777) == 0;
}

bool syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems cannot sync a folder (EINVAL); their renames are as durable
    // as they get.
    const bool synced = syncRetrying(fd) || errno == EINVAL;
    ::close(fd);
    return synced;
}

} // namespace

PatchOutcome writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes, const std::string& role)
{
    const std::string file = fileBehind(path);
    std::string workPath;
    const int fd = createWorkFile(file, workPath);
    if (fd < 0)
        return cannotWrite(path, role, errno);
    const bool written = keepPermissions(fd, file) && writeAll(fd, bytes) && syncRetrying(fd);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int error = written ? errno : writeError;
        ::unlink(workPath.c_str());
        return cannotWrite(path, role, error);
    }
    if (::rename(workPath.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(workPath.c_str());
        return cannotWrite(path, role, error);
    }
    // The file is in place; a folder that cannot be synced may lose the rename in a
    // crash, so that is still reported.
    if (!syncFolder(folderOf(file)))
        return cannotWrite(path, role, errno);
    return PatchOutcome::success({});
}
