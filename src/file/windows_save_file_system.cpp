// The all-or-nothing write's file-system steps on Windows: every call takes the wide
// path, and every failure leaves its reason in GetLastError().
#include "file/save_file_system.h"

#include <cerrno>
#include <cstring>
#include <windows.h>

#include "file/system_error.h"

namespace {

// A handle closed when it goes out of scope, keeping the failing step's reason.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle()
    {
        if (valid()) {
            const DWORD error = ::GetLastError();
            ::CloseHandle(handle_);
            ::SetLastError(error);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes now and says whether the close succeeded (for a file written to).
    bool close()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

// Others may go on reading, writing and even renaming the file meanwhile: the save
// asks only for what it needs, and is refused only where the other side refuses it.
constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE openForWriting(const std::filesystem::path& path)
{
    return ::CreateFileW(path.c_str(), GENERIC_WRITE, shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
}

// A write that takes no byte is a failure: the disk is full or failing.
bool writeWhole(HANDLE file, const uint8_t* data, size_t count)
{
    while (count > 0) {
        const DWORD chunk = DWORD(count < (size_t(1) << 30) ? count : (size_t(1) << 30));
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr))
            return false;
        if (written == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        data += written;
        count -= written;
    }
    return true;
}

bool isReparsePoint(const std::filesystem::path& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

class WindowsSaveFileSystem : public SaveFileSystem {
public:
    std::string writeProblem(const std::filesystem::path& path) override
    {
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return std::strerror(EISDIR);
        // The attribute holds every user back, an administrator too.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return systemErrorText(ERROR_ACCESS_DENIED);
        // Opening to write and to replace, without truncating, changes nothing: a file
        // another program holds without sharing either is refused here, before a byte
        // is written, with the system's reason.
        FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, shareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid())
            return systemErrorText(int(::GetLastError()));
        return {};
    }

    // The replaced file's attributes and access rights go to the new one with the
    // replace itself (ReplaceFileW), so permissionsFrom needs no step here.
    bool writeFile(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                   const std::filesystem::path&) override
    {
        FileHandle out(openForWriting(target));
        if (!out.valid() || !writeWhole(out.get(), bytes.data(), bytes.size()))
            return false;
        // A device takes what is written as it comes; a file ends where the bytes do.
        if (::GetFileType(out.get()) == FILE_TYPE_DISK && !::SetEndOfFile(out.get()))
            return false;
        return out.close();
    }

    bool syncFile(const std::filesystem::path& path) override
    {
        FileHandle file(openForWriting(path));
        return file.valid() && ::FlushFileBuffers(file.get());
    }

    bool renameFile(const std::filesystem::path& source, const std::filesystem::path& target) override
    {
        // ReplaceFileW keeps the replaced file's attributes, access rights and
        // identity; a file that is not there yet (or a link, which is replaced
        // itself) is moved into place. Either reaches the disk before it returns.
        const DWORD attributes = ::GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !isReparsePoint(target)) {
            if (::ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                               nullptr))
                return true;
            // Gone meanwhile: then there is nothing to keep, and the move below does.
            if (::GetLastError() != ERROR_FILE_NOT_FOUND)
                return false;
        }
        return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }

    // The rename was written through; a folder has no handle to flush here.
    bool syncFolder(const std::filesystem::path&) override { return true; }

    void removeFile(const std::filesystem::path& path) override
    {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(path.c_str());
        ::SetLastError(error);
    }
};

} // namespace

SaveFileSystem& realSaveFileSystem()
{
    static WindowsSaveFileSystem files;
    return files;
}
