#include "rom/save_rom_atomically.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The file a path names once every symbolic link on the way is followed; empty when
// there is none.
std::string realFile(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string result(resolved);
    std::free(resolved);
    return result;
}

std::string folderOf(const std::string& file)
{
    const size_t slash = file.find_last_of('/');
    return slash == 0 ? "/" : file.substr(0, slash);
}

// Makes a new empty file next to the ROM under a name no other file has (mkstemp
// creates it, so no one else can take the name in between); empty on failure.
std::string makeWorkFile(const std::string& realRom)
{
    const size_t slash = realRom.find_last_of('/');
    const std::string name = realRom.substr(slash + 1);
    std::string pattern = realRom.substr(0, slash + 1) + "." + name + ".quillfern-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0)
        return {};
    ::close(fd);
    return std::string(buffer.data());
}

} // namespace

OperationResult saveRomToFile(const std::string& path, const std::vector<uint8_t>& fileBytes,
                              const std::string& failureMessage, SaveFileSystem& files)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const bool created = fd >= 0;
    if (created)
        ::close(fd);
    else if (errno != EEXIST)
        return OperationResult::failure(failureMessage + "\n\n" + path + ": " + std::strerror(errno));
    OperationResult result = saveRomAtomically(path, fileBytes, failureMessage, files);
    if (!result.ok && created)
        ::unlink(path.c_str());
    return result;
}

std::string romNotWritableMessage(const std::string& systemReason)
{
    return "The ROM file cannot be written: " + systemReason + ". Nothing was saved.";
}

OperationResult saveRomAtomically(const std::string& romPath, const std::vector<uint8_t>& fileBytes,
                                  const std::string& failureMessage, SaveFileSystem& files)
{
    const std::string realRom = realFile(romPath);
    if (realRom.empty())
        return OperationResult::failure(failureMessage);
    // The rename below would replace even a read-only file whose folder is writable;
    // a file the user protected is not to be overwritten behind their back.
    if (const std::string problem = files.writeProblem(realRom); !problem.empty())
        return OperationResult::failure(romNotWritableMessage(problem));
    const std::string workPath = makeWorkFile(realRom);
    if (workPath.empty())
        return OperationResult::failure(failureMessage);

    if (!files.writeFile(workPath, fileBytes, realRom) || !files.syncFile(workPath) ||
        !files.renameFile(workPath, realRom)) {
        files.removeFile(workPath);
        return OperationResult::failure(failureMessage);
    }
    if (!files.syncFolder(folderOf(realRom)))
        return OperationResult::failure(failureMessage);
    return OperationResult::success();
}
