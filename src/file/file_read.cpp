#include "file/file_read.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileRead refused(FileRead::Problem problem, int error = 0, uint64_t size = 0)
{
    FileRead read;
    read.problem = problem;
    read.error = error;
    read.size = size;
    return read;
}

// The problem of the opened file before anything is read, or None.
FileRead::Problem kindProblem(const struct stat& status, FileRead::Kinds kinds)
{
    if (S_ISDIR(status.st_mode))
        return FileRead::Problem::Folder;
    if (kinds == FileRead::Kinds::RegularOnly && !S_ISREG(status.st_mode))
        return FileRead::Problem::NotRegular;
    return FileRead::Problem::None;
}

// Reads from fd into read.bytes until the end, growing the buffer past `expected`
// when the file grew. Sets the problem on failure.
void readToEnd(int fd, uint64_t expected, uint64_t largest, FileRead& read)
{
    std::vector<uint8_t>& bytes = read.bytes;
    bytes.resize(size_t(expected));
    size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(done + 65536);
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read = refused(FileRead::Problem::Unreadable, errno);
            return;
        }
        if (got == 0)
            break;
        done += size_t(got);
        if (done > largest) {
            read = refused(FileRead::Problem::GrewTooLarge, 0, done);
            return;
        }
    }
    bytes.resize(done);
}

FileRead readOpened(int fd, uint64_t largest, FileRead::Kinds kinds)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return refused(FileRead::Problem::Unreadable, errno);
    if (const FileRead::Problem problem = kindProblem(status, kinds); problem != FileRead::Problem::None)
        return refused(problem);
    const uint64_t size = status.st_size > 0 ? uint64_t(status.st_size) : 0;
    if (size > largest)
        return refused(FileRead::Problem::TooLarge, 0, size);
    FileRead read;
    try {
        readToEnd(fd, size, largest, read);
    } catch (const std::bad_alloc&) {
        return refused(FileRead::Problem::Unreadable, ENOMEM);
    }
    return read;
}

} // namespace

FileRead readWholeFile(const std::filesystem::path& path, uint64_t largest, FileRead::Kinds kinds)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return refused(FileRead::Problem::Unreadable, errno);
    FileRead read = readOpened(fd, largest, kinds);
    ::close(fd);
    return read;
}
