// The all-or-nothing write's file-system steps on a POSIX system.
#include "file/save_file_system.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A descriptor closed when it goes out of scope (a failed close after a sync that
// succeeded loses nothing, so its result is not needed there).
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    // Keeps errno as the failing step left it: the caller reports that one.
    ~FileDescriptor()
    {
        if (fd_ >= 0) {
            const int error = errno;
            ::close(fd_);
            errno = error;
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and says whether the close reported an error (for a file written to).
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A write that takes no byte is a failure: the disk is full or failing.
bool writeWhole(int fd, const uint8_t* data, size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(fd, data, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        count -= size_t(written);
    }
    return true;
}

// The owner where allowed and the permission bits of another file.
bool takePermissions(int fd, const struct stat& source)
{
    if (::fchown(fd, source.st_uid, source.st_gid) != 0) {
        // Only root may give a file away: anyone else writes their own file, and a
        // copy that stays the writer's own is still a complete copy.
    }
    return ::fchmod(fd, source.st_mode & 07777) == 0;
}

bool fsyncRetrying(int fd)
{
    int result;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

class PosixSaveFileSystem : public SaveFileSystem {
public:
    std::string writeProblem(const std::filesystem::path& path) override
    {
        // Opening for writing without truncating changes nothing, and asks exactly
        // what a save needs to know, for root and for everyone else.
        FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
        if (!file.valid())
            return std::strerror(errno);
        return {};
    }

    bool writeFile(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                   const std::filesystem::path& permissionsFrom) override
    {
        struct stat sourceStatus {};
        const bool keep = !permissionsFrom.empty();
        if (keep && ::stat(permissionsFrom.c_str(), &sourceStatus) != 0)
            return false;
        // A pipe's open would wait for a reader, for ever if none comes: it fails at
        // once instead (ENXIO), and a pipe that has one is then written as usual.
        FileDescriptor out(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (!out.valid() || ::fcntl(out.get(), F_SETFL, ::fcntl(out.get(), F_GETFL) & ~O_NONBLOCK) != 0 ||
            !writeWhole(out.get(), bytes.data(), bytes.size()))
            return false;
        if (keep && !takePermissions(out.get(), sourceStatus))
            return false;
        return out.close();
    }

    bool syncFile(const std::filesystem::path& path) override
    {
        FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        return file.valid() && fsyncRetrying(file.get());
    }

    bool renameFile(const std::filesystem::path& source, const std::filesystem::path& target) override
    {
        return ::rename(source.c_str(), target.c_str()) == 0;
    }

    bool syncFolder(const std::filesystem::path& folder) override
    {
        FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!directory.valid())
            return false;
        // Some file systems cannot sync a folder at all (EINVAL); their renames are as
        // durable as they get.
        return fsyncRetrying(directory.get()) || errno == EINVAL;
    }

    void removeFile(const std::filesystem::path& path) override { ::unlink(path.c_str()); }
};

} // namespace

SaveFileSystem& realSaveFileSystem()
{
    static PosixSaveFileSystem files;
    return files;
}
