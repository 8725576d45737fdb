/*
 * Picks the format from the extension of the last path element only. A dot before the last folder
 * separator does not count. The extension is lowered byte by byte before the comparison, so
 * "x.IPS" gives Ips.
 */
#include "patch/patch_format.h"
#include "file/utf8_path.h"

#include <cctype>

std::optional<PatchFormat> patchFormatForFileName(const std::string& path)
{
    const size_t slash = path.find_last_of(folderSeparators);
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    std::string extension = path.substr(dot);
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".bps")
        return PatchFormat::Bps;
    if (extension == ".ips")
        return PatchFormat::Ips;
    return std::nullopt;
}
