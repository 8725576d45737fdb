#include "image/file_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string systemReason(int error)
{
    return std::strerror(error);
}

std::string readReason(const std::string& path)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        return systemReason(EISDIR);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return systemReason(errno);
    std::fclose(file);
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
    return "it could not be written (is the disk full?)";
}

} // namespace

std::string readFailureText(const std::string& path)
{
    return path + ": " + readReason(path);
}

std::string writeFailureText(const std::string& path)
{
    return path + ": " + writeReason(path);
}

std::string errorOpeningFile(const std::string& path)
{
    return "Error opening file " + readFailureText(path);
}

std::string errorWritingFile(const std::string& path)
{
    return "Error writing " + writeFailureText(path);
}
