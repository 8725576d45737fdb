#pragma once

#include <string>
#include <vector>

#include "file/save_file_system.h"

// The real file system, except that the files it was given (every file when given
// none) may not be written: a read-only ROM even for root, who may write any file.
class ReadOnlyFileSystem : public SaveFileSystem {
public:
    ReadOnlyFileSystem() = default;
    explicit ReadOnlyFileSystem(std::string protectedFile) : protected_(std::move(protectedFile)) {}

    std::string writeProblem(const std::filesystem::path& path) override
    {
        if (protected_.empty() || path == protected_)
            return "Read-only file system";
        return real().writeProblem(path);
    }
    bool writeFile(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                   const std::filesystem::path& permissionsFrom) override
    {
        return real().writeFile(target, bytes, permissionsFrom);
    }
    bool syncFile(const std::filesystem::path& path) override { return real().syncFile(path); }
    bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) override { return real().renameFile(from, to); }
    bool syncFolder(const std::filesystem::path& path) override { return real().syncFolder(path); }
    void removeFile(const std::filesystem::path& path) override { real().removeFile(path); }

private:
    static SaveFileSystem& real() { return realSaveFileSystem(); }
    std::string protected_;
};
