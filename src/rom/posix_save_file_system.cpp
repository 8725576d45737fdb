// The save's file-system steps on a POSIX system.
#include "rom/save_file_system.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A descriptor closed when it goes out of scope (a failed close after a sync that
// succeeded loses nothing, so its result is not needed there).
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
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

ssize_t readRetrying(int fd, void* buffer, size_t count)
{
    ssize_t got;
    do
        got = ::read(fd, buffer, count);
    while (got < 0 && errno == EINTR);
    return got;
}

// A write that does not take every byte is a failure: the disk is full or failing.
bool writeWhole(int fd, const void* data, size_t count)
{
    ssize_t written;
    do
        written = ::write(fd, data, count);
    while (written < 0 && errno == EINTR);
    return written == ssize_t(count);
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
    bool copyFile(const std::string& source, const std::string& target) override
    {
        FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
        if (!in.valid())
            return false;
        struct stat sourceStatus {};
        if (::fstat(in.get(), &sourceStatus) != 0)
            return false;
        FileDescriptor out(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW));
        if (!out.valid())
            return false;
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = readRetrying(in.get(), buffer, sizeof buffer);
            if (got < 0)
                return false;
            if (got == 0)
                break;
            if (!writeWhole(out.get(), buffer, size_t(got)))
                return false;
        }
        if (::fchown(out.get(), sourceStatus.st_uid, sourceStatus.st_gid) != 0) {
            // Only root may give a file away: anyone else saves their own ROM, and a
            // copy that stays the saver's own is still a complete copy.
        }
        if (::fchmod(out.get(), sourceStatus.st_mode & 07777) != 0)
            return false;
        return out.close();
    }

    bool syncFile(const std::string& path) override
    {
        FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        return file.valid() && fsyncRetrying(file.get());
    }

    bool renameFile(const std::string& source, const std::string& target) override
    {
        return ::rename(source.c_str(), target.c_str()) == 0;
    }

    bool syncFolder(const std::string& folder) override
    {
        FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!directory.valid())
            return false;
        // Some file systems cannot sync a folder at all (EINVAL); their renames are as
        // durable as they get.
        return fsyncRetrying(directory.get()) || errno == EINVAL;
    }

    void removeFile(const std::string& path) override { ::unlink(path.c_str()); }
};

} // namespace

SaveFileSystem& realSaveFileSystem()
{
    static PosixSaveFileSystem files;
    return files;
}
