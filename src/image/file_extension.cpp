/*
 * Classifies paths by their last four characters, lower-cased.
 */
#include "image/file_extension.h"

#include <cctype>

#include "image/picture_format.h"

std::string lowerCaseExtension(const std::string& path)
{
    // A name shorter than four characters has no extension and gives an empty string.
    if (path.size() < 4)
        return {};
    std::string last = path.substr(path.size() - 4);
    for (char& c : last)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return last;
}

bool hasImageFileExtension(const std::string& path)
{
    return pictureFormatFor(path) != nullptr;
}

bool hasRawTileExtension(const std::string& path)
{
    // A name of just ".bin" names no tile file.
    return path.size() > 4 && lowerCaseExtension(path) == ".bin";
}
