#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The few file-system steps an all-or-nothing save takes, behind one seam so that a
// test can make any of them fail. Each reports success; none throws.
class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;

    // Empty when the file at path may be written; else the system's reason (a
    // read-only file, say). Changes nothing.
    virtual std::string writeProblem(const std::string& path) = 0;
    // Writes bytes into target, a file made for them (its old content is replaced),
    // and gives target the permission bits (and, where allowed, the owner) of
    // permissionsFrom. False when anything was not written.
    virtual bool writeFile(const std::string& target, const std::vector<uint8_t>& bytes,
                           const std::string& permissionsFrom) = 0;
    // Makes what was written to the file reach the disk.
    virtual bool syncFile(const std::string& path) = 0;
    // Puts source in target's place in one step: target is either the old or the new
    // file, never a mixture, whatever happens.
    virtual bool renameFile(const std::string& source, const std::string& target) = 0;
    // Makes the folder's entries (a rename into it) reach the disk.
    virtual bool syncFolder(const std::string& folder) = 0;
    virtual void removeFile(const std::string& path) = 0;
};

// The real file system (POSIX calls).
SaveFileSystem& realSaveFileSystem();
