#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths travel through the programs as UTF-8 text (the command line's arguments, the
// window's QString::toStdString()). These turn such text into the path the system
// takes, and back: on Linux the bytes are the path as they are; on Windows the text is
// read as UTF-8 into the UTF-16 path, where std::filesystem's own narrow conversion
// would read it in the ANSI code page and lose every letter outside it (a folder named
// in Cyrillic or Japanese).
std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8FromPath(const std::filesystem::path& path);

// The characters that end a folder's name in a path: Windows takes \ as well as /;
// on POSIX \ is a letter like any other.
#ifdef _WIN32
inline constexpr const char* folderSeparators = "/\\";
#else
inline constexpr const char* folderSeparators = "/";
#endif

// The path of the file `name` in `folder`, as a file dialog proposes it: on Windows
// joined the way the system writes paths (C:\roms\game.smc; C:\ and game.smc give
// C:\game.smc), on POSIX with a /.
std::string fileInFolder(const std::string& folder, const std::string& name);

// What the file calls take as a path: a std::filesystem::path as it is, or the
// programs' UTF-8 text, read as UTF-8 on every system.
class FilePath {
public:
    FilePath(const std::filesystem::path& path) : path_(path) {}
    FilePath(const std::string& utf8) : path_(pathFromUtf8(utf8)) {}
    FilePath(std::string_view utf8) : path_(pathFromUtf8(utf8)) {}
    FilePath(const char* utf8) : path_(pathFromUtf8(utf8)) {}

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }

private:
    std::filesystem::path path_;
};
