#include "patch/patch_input_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "patch/patch_limits.h"

namespace {

PatchOutcome cannotRead(const std::string& path, const std::string& role, const std::string& reason)
{
    return PatchOutcome::failure(PatchStatus::FileError, "Cannot read " + role + " \"" + path + "\": " + reason + ".");
}

} // namespace

PatchOutcome readPatchInputFile(const std::string& path, const std::string& role)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return cannotRead(path, role, std::strerror(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
        ::close(fd);
        return cannotRead(path, role, std::strerror(error));
    }
    if (uint64_t(status.st_size) > maxPatchFileSize) {
        ::close(fd);
        return PatchOutcome::failure(PatchStatus::TooLarge, "Cannot read " + role + " \"" + path + "\": it has " +
                                                                std::to_string(status.st_size) +
                                                                " bytes, more than the 64 MiB Quillfern handles.");
    }
    std::vector<uint8_t> bytes(size_t(status.st_size));
    size_t done = 0;
    for (;;) {
        // Read on past the size found until the end: the file may have grown meanwhile.
        if (done == bytes.size())
            bytes.resize(done + 65536);
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return cannotRead(path, role, std::strerror(error));
        }
        if (got == 0)
            break;
        done += size_t(got);
        if (done > maxPatchFileSize) {
            ::close(fd);
            return cannotRead(path, role, "it grew past 64 MiB while being read");
        }
    }
    ::close(fd);
    bytes.resize(done);
    return PatchOutcome::success(std::move(bytes));
}
