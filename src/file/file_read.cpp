#include "file/file_read.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// The C runtime's calls for one file, on each system: on Windows the wide open, in
// binary mode (text mode would turn \r\n into \n and stop at byte 0x1A).
#ifdef _WIN32
using FileStatus = struct _stat64;

int openForReading(const std::filesystem::path& path)
{
    return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int statusOf(int fd, FileStatus& status)
{
    return ::_fstat64(fd, &status);
}
ssize_t readSome(int fd, uint8_t* data, size_t count)
{
    return ::_read(fd, data, unsigned(std::min(count, size_t(1) << 30)));
}
void closeFile(int fd)
{
    ::_close(fd);
}
#else
using FileStatus = struct stat;

// Opening a pipe waits for a writer, for ever if none comes: the open does not wait,
// and the kind is checked before a byte is read.
int openForReading(const std::filesystem::path& path)
{
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}
int statusOf(int fd, FileStatus& status)
{
    return ::fstat(fd, &status);
}
ssize_t readSome(int fd, uint8_t* data, size_t count)
{
    return ::read(fd, data, count);
}
void closeFile(int fd)
{
    ::close(fd);
}
#endif

FileRead refused(FileRead::Problem problem, int error = 0, uint64_t size = 0)
{
    FileRead read;
    read.problem = problem;
    read.error = error;
    read.size = size;
    return read;
}

// The problem of the opened file before anything is read, or None.
FileRead::Problem kindProblem(const FileStatus& status, FileRead::Kinds kinds)
{
    if (S_ISDIR(status.st_mode))
        return FileRead::Problem::Folder;
    if (kinds == FileRead::Kinds::RegularOnly && !S_ISREG(status.st_mode))
        return FileRead::Problem::NotRegular;
    return FileRead::Problem::None;
}

// Appends what is left of a file that grew past the size it had when opened, in
// chunks of a buffer on the stack. Sets the problem on failure.
void readGrowth(int fd, uint64_t largest, FileRead& read)
{
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = readSome(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read = refused(FileRead::Problem::Unreadable, errno);
            return;
        }
        if (got == 0)
            return;
        if (read.bytes.size() + size_t(got) > largest) {
            read = refused(FileRead::Problem::GrewTooLarge, 0, read.bytes.size() + size_t(got));
            return;
        }
        read.bytes.insert(read.bytes.end(), chunk, chunk + got);
    }
}

// Reads from fd into read.bytes until the end. The buffer is made once at the size
// the file had when opened, so reading a file never holds two copies of it; only a
// file that grew meanwhile makes it grow. Sets the problem on failure.
// A buffer of a few MiB (a whole ROM) is touched page by page as it is filled, and
// every first touch of a 4 KiB page is a fault into the kernel; asking for the pages
// in one call costs a fraction of that. Smaller buffers are left to the allocator.
void prepareLargeBuffer(uint8_t* data, size_t size)
{
#if defined(MADV_POPULATE_WRITE) && !defined(_WIN32)
    constexpr size_t largeBuffer = size_t(1) << 20;
    const size_t pageSize = size_t(::sysconf(_SC_PAGESIZE));
    if (size < largeBuffer || pageSize == 0)
        return;
    const uintptr_t start = (uintptr_t(data) + pageSize - 1) / pageSize * pageSize;
    const uintptr_t end = (uintptr_t(data) + size) / pageSize * pageSize;
    if (end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE); // a hint: failure changes nothing
#else
    (void)data;
    (void)size;
#endif
}

void readToEnd(int fd, uint64_t expected, uint64_t largest, FileRead& read)
{
    std::vector<uint8_t>& bytes = read.bytes;
    bytes.reserve(size_t(expected));
    prepareLargeBuffer(bytes.data(), bytes.capacity());
    bytes.resize(size_t(expected));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = readSome(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read = refused(FileRead::Problem::Unreadable, errno);
            return;
        }
        if (got == 0) {
            bytes.resize(done); // it shrank meanwhile
            return;
        }
        done += size_t(got);
    }
    readGrowth(fd, largest, read);
}

FileRead readOpened(int fd, uint64_t largest, FileRead::Kinds kinds)
{
    FileStatus status {};
    if (statusOf(fd, status) != 0)
        return refused(FileRead::Problem::Unreadable, errno);
    if (const FileRead::Problem problem = kindProblem(status, kinds); problem != FileRead::Problem::None)
        return refused(problem);
#ifndef _WIN32
    if (S_ISREG(status.st_mode))
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
#endif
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

FileRead readWholeFile(const FilePath& path, uint64_t largest, FileRead::Kinds kinds)
{
    // A regular file is read as usual; anything else that is accepted stays
    // non-blocking (POSIX).
    const int fd = openForReading(path);
    if (fd < 0) {
        const int error = errno;
#ifdef _WIN32
        // Windows opens no folder as a file: it is refused as one.
        std::error_code ignored;
        if (std::filesystem::is_directory(path.path(), ignored))
            return refused(FileRead::Problem::Folder);
#endif
        return refused(FileRead::Problem::Unreadable, error);
    }
    FileRead read = readOpened(fd, largest, kinds);
    closeFile(fd);
    return read;
}
