/*
 * Reads an input whole, capped at maxPatchFileSize, and turns each kind of read failure into a
 * FileError or TooLarge outcome. Its message names the file by role and path.
 */
#include "patch/patch_input_file.h"

#include <cerrno>
#include <cstring>

#include "file/file_read.h"
#include "patch/patch_limits.h"

namespace {

PatchOutcome cannotRead(const std::string& path, const std::string& role, const std::string& reason)
{
    return PatchOutcome::failure(PatchStatus::FileError, "Cannot read " + role + " \"" + path + "\": " + reason + ".");
}

PatchOutcome refusal(const FileRead& read, const std::string& path, const std::string& role)
{
    switch (read.problem) {
    // A folder borrows the system's EISDIR text, so it reads like other system errors. Only a file
    // already too large gets TooLarge; one that grew while being read stays a FileError.
    case FileRead::Problem::Folder: return cannotRead(path, role, std::strerror(EISDIR));
    case FileRead::Problem::TooLarge:
        return PatchOutcome::failure(PatchStatus::TooLarge, "Cannot read " + role + " \"" + path + "\": it has " +
                                                                std::to_string(read.size) +
                                                                " bytes, more than the 64 MiB Quillfern handles.");
    case FileRead::Problem::GrewTooLarge: return cannotRead(path, role, "it grew past 64 MiB while being read");
    case FileRead::Problem::NotRegular: return cannotRead(path, role, "it is not a regular file (a device or a pipe)");
    // Any other problem reports the errno the reader recorded.
    default: return cannotRead(path, role, std::strerror(read.error));
    }
}

} // namespace

PatchOutcome readPatchInputFile(const std::string& path, const std::string& role)
{
    FileRead read = readWholeFile(path, maxPatchFileSize);
    if (!read.ok())
        return refusal(read, path, role);
    return PatchOutcome::success(std::move(read.bytes));
}
