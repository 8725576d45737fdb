#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// The few file-system steps an all-or-nothing write takes, behind one seam so that a
// test can make any of them fail. Each reports success and none throws; the real one
// leaves errno as the failing call set it.
class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;

    // Empty when the existing file at path may be written; else the system's reason
    // (a read-only file, say). Changes nothing.
    virtual std::string writeProblem(const std::filesystem::path& path) = 0;
    // Writes bytes into target, an existing file (its old content is replaced). When
    // permissionsFrom is not empty, target takes its permission bits (and, where
    // allowed, its owner). False when anything was not written.
    virtual bool writeFile(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                           const std::filesystem::path& permissionsFrom) = 0;
    // Makes what was written to the file reach the disk.
    virtual bool syncFile(const std::filesystem::path& path) = 0;
    // Puts source in target's place in one step: target is either the old or the new
    // file, never a mixture, whatever happens.
    virtual bool renameFile(const std::filesystem::path& source, const std::filesystem::path& target) = 0;
    // Makes the folder's entries (a rename into it) reach the disk.
    virtual bool syncFolder(const std::filesystem::path& folder) = 0;
    virtual void removeFile(const std::filesystem::path& path) = 0;
};

// The real file system (POSIX calls).
SaveFileSystem& realSaveFileSystem();
