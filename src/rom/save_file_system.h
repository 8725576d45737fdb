#pragma once

#include <string>

// The few file-system steps an all-or-nothing save takes, behind one seam so that a
// test can make any of them fail. Each reports success; none throws.
class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;

    // Copies every byte of source into target, a file made for the copy (its old
    // content is replaced), and gives target source's permission bits (and, where
    // allowed, its owner). False when anything was not copied.
    virtual bool copyFile(const std::string& source, const std::string& target) = 0;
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
