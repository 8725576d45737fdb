#include "image/file_error.h"

#include <cerrno>
#include <fcntl.h>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string systemReason(int error)
{
    return std::strerror(error);
}

// Asked without opening anything that could wait: the kind and size come from stat,
// and only a regular file is opened (non-blocking) to learn why it cannot be read.
std::string readReason(const std::string& path, const FileSizeLimit& limit)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return systemReason(errno);
    if (S_ISDIR(status.st_mode))
        return systemReason(EISDIR);
    if (!S_ISREG(status.st_mode))
        return "it is not a regular file (a device or a pipe)";
    if (uint64_t(status.st_size) > limit.bytes)
        return "it is " + std::to_string(status.st_size) + " bytes long, " + limit.largerThanText();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return systemReason(errno);
    ::close(fd);
    return "it could not be read";
}

std::string writeReason(const std::string& path)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        return systemReason(EISDIR);
    const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
    const fs::file_status folderStatus = fs::status(folder, error);
    if (folderStatus.type() == fs::file_type::not_found)
        return systemReason(ENOENT);
    if (folderStatus.type() != fs::file_type::directory)
        return systemReason(ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return systemReason(errno);
    if (fs::exists(path, error) && ::access(path.c_str(), W_OK) != 0)
        return systemReason(errno);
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
