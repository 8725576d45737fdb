/*
 * Maps each export file type to its extension and its list text, and applies two naming rules:
 * reading a type from a name's three-letter extension, and replacing or appending a path's
 * extension. exportTargetFor applies these after the dialog's OK. A recognised extension in the
 * typed name overrides the chosen type unless it is bin and raw export is not allowed; otherwise
 * the chosen type's extension is appended.
 */
#include "pages/exchange/export_file_name.h"

#include <algorithm>
#include <cctype>

const char* extensionOf(ExportFileType type)
{
    switch (type) {
    case ExportFileType::Bmp: return "bmp";
    case ExportFileType::Pcx: return "pcx";
    case ExportFileType::Png: return "png";
    case ExportFileType::Gif: return "gif";
    case ExportFileType::Bin: return "bin";
    }
    // Values outside the enum fall back to png.
    return "png";
}

const char* listTextOf(ExportFileType type)
{
    switch (type) {
    case ExportFileType::Bmp: return ".BMP";
    case ExportFileType::Pcx: return ".PCX";
    case ExportFileType::Png: return ".PNG";
    case ExportFileType::Gif: return ".GIF";
    case ExportFileType::Bin: return ".BIN";
    }
    return ".PNG";
}

ExportFileType fileTypeFromName(const std::string& name, ExportFileType current)
{
    // The dot must sit fourth from the end. "a.PNG" gives Png, while "a.jpeg" and "png" keep
    // current.
    if (name.size() < 4 || name[name.size() - 4] != '.')
        return current;
    std::string extension;
    // Each character is cast to unsigned char before tolower, because passing a negative char
    // value to tolower is undefined.
    for (size_t i = name.size() - 3; i < name.size(); ++i)
        extension += char(std::tolower(static_cast<unsigned char>(name[i])));
    for (ExportFileType type :
         {ExportFileType::Bmp, ExportFileType::Pcx, ExportFileType::Png, ExportFileType::Gif, ExportFileType::Bin}) {
        if (extension == extensionOf(type))
            return type;
    }
    return current;
}

std::string withFileType(const std::string& path, ExportFileType type)
{
    const size_t lastSeparator = path.find_last_of("/\\");
    const size_t nameStart = lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
    const size_t searchFrom = path.size() >= 4 ? path.size() - 4 : 0;
    size_t dot = std::string::npos;
    // The scan stops at whichever comes later, the fourth-last position or the start of the name.
    // "a.b.txt" becomes "a.b.png", "photo.jpeg" becomes "photo.jpeg.png", and "dir.x/pic" becomes
    // "dir.x/pic.png".
    for (size_t i = path.size(); i > std::max(searchFrom, nameStart); --i) {
        if (path[i - 1] == '.') {
            dot = i - 1;
            break;
        }
    }
    if (dot == std::string::npos)
        return path + "." + extensionOf(type);
    return path.substr(0, dot + 1) + extensionOf(type);
}

ExportTarget exportTargetFor(const std::string& typedPath, ExportFileType chosen, bool allowRaw)
{
    // A sentinel outside the list tells "no extension of ours" from "same as chosen".
    const auto none = ExportFileType(-1);
    const ExportFileType named = fileTypeFromName(typedPath, none);
    // A typed ".bin" counts only when allowRaw is true. Otherwise "x.bin" with Png chosen is
    // written as "x.bin.png".
    if (named != none && (named != ExportFileType::Bin || allowRaw))
        return {typedPath, named};
    return {typedPath + "." + extensionOf(chosen), chosen};
}
