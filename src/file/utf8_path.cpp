/*
 * Turns the programs' UTF-8 text into std::filesystem paths and back. On Windows this goes through
 * char8_t, so the text is read as UTF-8; elsewhere the bytes are kept as they are.
 */
#include "file/utf8_path.h"

std::filesystem::path pathFromUtf8(std::string_view text)
{
#ifdef _WIN32
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
#else
    return std::filesystem::path(std::string(text));
#endif
}

std::string utf8FromPath(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
#else
    return path.string();
#endif
}

std::string fileInFolder(const std::string& folder, const std::string& name)
{
#ifdef _WIN32
    // Joined as paths, so Windows puts in its own separator.
    return utf8FromPath(pathFromUtf8(folder) / pathFromUtf8(name));
#else
    return folder + "/" + name;
#endif
}
