#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary directory, removed with its content
// when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of name (UTF-8) in the folder, as UTF-8 text.
    std::string file(const std::string& name) const;

private:
    std::filesystem::path path_;
};
