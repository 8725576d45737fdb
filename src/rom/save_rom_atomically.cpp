#include "file/utf8_path.h"
#include "rom/save_rom_atomically.h"

#include <filesystem>

#include "file/file_write.h"

namespace {

// The message for a write that failed: a protected ROM says why; every other step
// adds to the caller's message the file and the system's reason (a full disk, a
// read-only folder), and whether the file was left as it was.
OperationResult writeFailure(const FileWrite& written, const std::string& path, const std::string& failureMessage)
{
    if (written.failed == FileWrite::Step::NotWritable)
        return OperationResult::failure(romNotWritableMessage(written.reason));
    if (written.failed == FileWrite::Step::SyncFolder)
        return OperationResult::failure(failureMessage + "\n\n" + path + ": " + written.reason +
                                        ". The new file is in place, but its folder could not be synced: it may "
                                        "not survive a crash.");
    return OperationResult::failure(failureMessage + "\n\n" + path + ": " + written.reason +
                                    ". Nothing was written.");
}

// A device or pipe where the ROM was: a save would pour the ROM into it (or wait for
// a reader), so it is refused before anything is written.
bool isSpecialFile(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(pathFromUtf8(path), error);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
           !std::filesystem::is_directory(status);
}

OperationResult saveRom(const std::string& path, const std::vector<uint8_t>& fileBytes,
                        const std::string& failureMessage, SaveFileSystem& files)
{
    if (isSpecialFile(path))
        return OperationResult::failure(romNotWritableMessage("it is not a regular file (a device or a pipe)"));
    // A ROM opened through a link is saved where it really is; the link stays.
    const FileWrite written = writeFileAllOrNothing(path, fileBytes, files, LinkAtTarget::WriteThrough);
    if (!written.ok())
        return writeFailure(written, path, failureMessage);
    return OperationResult::success();
}

} // namespace

OperationResult saveRomToFile(const std::string& path, const std::vector<uint8_t>& fileBytes,
                              const std::string& failureMessage, SaveFileSystem& files)
{
    return saveRom(path, fileBytes, failureMessage, files);
}

std::string romNotWritableMessage(const std::string& systemReason)
{
    return "The ROM file cannot be written: " + systemReason + ". Nothing was saved.";
}

OperationResult saveRomAtomically(const std::string& romPath, const std::vector<uint8_t>& fileBytes,
                                  const std::string& failureMessage, SaveFileSystem& files)
{
    // The ROM is replaced, never made: one that went away is not written anew.
    std::error_code error;
    if (!std::filesystem::exists(pathFromUtf8(romPath), error))
        return OperationResult::failure(failureMessage + "\n\n" + romPath +
                                        ": the file is no longer there. Nothing was written.");
    return saveRom(romPath, fileBytes, failureMessage, files);
}
