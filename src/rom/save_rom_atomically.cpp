#include "rom/save_rom_atomically.h"

#include <filesystem>

#include "file/file_write.h"

namespace {

// The message for a write that failed: a protected ROM says why; every other step
// carries the caller's message, and a new file that could not be made beside the
// target also the system's reason.
OperationResult writeFailure(const FileWrite& written, const std::string& path, bool newFile,
                             const std::string& failureMessage)
{
    if (written.failed == FileWrite::Step::NotWritable)
        return OperationResult::failure(romNotWritableMessage(written.reason));
    if (newFile && written.failed == FileWrite::Step::WorkFile)
        return OperationResult::failure(failureMessage + "\n\n" + path + ": " + written.reason);
    return OperationResult::failure(failureMessage);
}

OperationResult saveRom(const std::string& path, const std::vector<uint8_t>& fileBytes, bool newFile,
                        const std::string& failureMessage, SaveFileSystem& files)
{
    const FileWrite written = writeFileAllOrNothing(path, fileBytes, files);
    if (!written.ok())
        return writeFailure(written, path, newFile, failureMessage);
    return OperationResult::success();
}

} // namespace

OperationResult saveRomToFile(const std::string& path, const std::vector<uint8_t>& fileBytes,
                              const std::string& failureMessage, SaveFileSystem& files)
{
    std::error_code error;
    const bool newFile = !std::filesystem::exists(path, error);
    return saveRom(path, fileBytes, newFile, failureMessage, files);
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
    if (!std::filesystem::exists(romPath, error))
        return OperationResult::failure(failureMessage);
    return saveRom(romPath, fileBytes, false, failureMessage, files);
}
