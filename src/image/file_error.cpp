/*
 * Explains, after a failure, why a path could not be read or written by probing it: its kind and
 * size, then an open or access check whose errno gives the cause. Reading has a Windows branch and
 * a POSIX branch. Each probe falls back to a general sentence when it finds no cause.
 */
#include "image/file_error.h"

#include <cerrno>
#include <fcntl.h>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "file/utf8_path.h"

namespace {

namespace fs = std::filesystem;

std::string systemReason(int error)
{
    return std::strerror(error);
}

#ifdef _WIN32
// Windows: the kind and size from std::filesystem (no pipe can wait here), the open
// and the write test with the wide calls.
std::string readReason(const std::string& text, const FileSizeLimit& limit)
{
    const fs::path path = pathFromUtf8(text);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A status error, such as a missing file or a refused folder, already names the cause in the
    // system's words.
    if (error)
        return error.message();
    if (fs::is_directory(status))
        return systemReason(EISDIR);
    if (!fs::is_regular_file(status))
        return "it is not a regular file (a device or a pipe)";
    const uintmax_t size = fs::file_size(path, error);
    // A size that cannot be learned is not taken as too large; the probe goes on to the open.
    if (!error && size > limit.bytes)
        return "it is " + std::to_string(size) + " bytes long, " + limit.largerThanText();
    const int fd = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return systemReason(errno);
    ::_close(fd);
    // The file opened, so the failure lay in the read itself; only a general sentence is left.
    return "it could not be read";
}

int writeAccessError(const fs::path& path)
{
    // Mode 2 asks whether the file may be written.
    return ::_waccess(path.c_str(), 2) == 0 ? 0 : errno;
}
#else
int writeAccessError(const fs::path& path)
{
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}
#endif

#ifndef _WIN32
// Asked without opening anything that could wait: the kind and size come from stat,
// and only a regular file is opened (non-blocking) to learn why it cannot be read.
std::string readReason(const std::string& path, const FileSizeLimit& limit)
{
    // stat follows a symbolic link, so a link to a device is judged as the device and refused
    // before any open.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return systemReason(errno);
    if (S_ISDIR(status.st_mode))
        return systemReason(EISDIR);
    if (!S_ISREG(status.st_mode))
        return "it is not a regular file (a device or a pipe)";
    if (uint64_t(status.st_size) > limit.bytes)
        return "it is " + std::to_string(status.st_size) + " bytes long, " + limit.largerThanText();
    // O_NONBLOCK keeps even this open from waiting. The descriptor is closed at once, because only
    // errno matters.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return systemReason(errno);
    ::close(fd);
    return "it could not be read";
}
#endif

std::string writeReason(const std::string& text)
{
    const fs::path path = pathFromUtf8(text);
    std::error_code error;
    if (fs::is_directory(path, error))
        return systemReason(EISDIR);
    // A bare file name has an empty parent, so its folder is the current directory.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const fs::file_status folderStatus = fs::status(folder, error);
    if (folderStatus.type() == fs::file_type::not_found)
        return systemReason(ENOENT);
    if (folderStatus.type() != fs::file_type::directory)
        return systemReason(ENOTDIR);
#ifndef _WIN32
    // Creating or replacing an entry needs both write and search permission on the folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return systemReason(errno);
#endif
    if (fs::exists(path, error)) {
        if (const int problem = writeAccessError(path); problem != 0)
            return systemReason(problem);
    }
    // symlink_status looks at the link itself, so a link passes here. Only a device, pipe or
    // socket at the path is named as such.
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_symlink(status))
        return "it is not a regular file, and nothing takes what is written to it";
    return "it could not be written (is the disk full?)";
}

} // namespace

std::string readFailureText(const std::string& path, const FileSizeLimit& limit)
{
    return path + ": " + readReason(path, limit);
}

std::string writeFailureText(const std::string& path)
{
    return path + ": " + writeReason(path);
}

std::string errorOpeningFile(const std::string& path, const FileSizeLimit& limit)
{
    return "Error opening file " + readFailureText(path, limit);
}

std::string errorWritingFile(const std::string& path)
{
    return "Error writing " + writeFailureText(path);
}
