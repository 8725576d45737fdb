/*
 * Gets, clears and words the reason a system call failed: on Windows through GetLastError,
 * SetLastError and FormatMessageW, elsewhere through errno and strerror. A caller clears the
 * reason before a step and reads it once the step fails.
 */
#include "file/system_error.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>

int lastSystemError()
{
    return int(::GetLastError());
}

void clearSystemError()
{
    ::SetLastError(0);
}

std::string systemErrorText(int error)
{
    // A failure that left 0 behind is worded as a write fault rather than as no error.
    if (error == 0)
        error = ERROR_WRITE_FAULT;
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        DWORD(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates `text`; a length of 0 means no
    // message, which ends as "system error N".
    std::wstring wide = length > 0 ? std::wstring(text, length) : std::wstring();
    ::LocalFree(text);
    // The messages end in a line break and a full stop; the programs' sentences add
    // their own.
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ' || wide.back() == L'.'))
        wide.pop_back();
    if (wide.empty())
        return "system error " + std::to_string(error);
    // The first call only measures the UTF-8 length; the second fills the string.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

#else

int lastSystemError()
{
    return errno;
}

void clearSystemError()
{
    errno = 0;
}

std::string systemErrorText(int error)
{
    return std::strerror(error != 0 ? error : EIO);
}

#endif
