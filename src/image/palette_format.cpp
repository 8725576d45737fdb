/*
 * Holds the one table of writable palette kinds and derives from it the extension lookup and the
 * two dialog filter strings, all in table order. RIFF has no row, so no extension maps to it and
 * no dialog offers it.
 */
#include "image/palette_format.h"

#include <cctype>
#include <filesystem>

const std::vector<PaletteFormat>& paletteFormats()
{
    // A function-local static is built once on first use, and the returned reference stays valid
    // for the rest of the run.
    static const std::vector<PaletteFormat> formats = {
        {PaletteFileKind::Jasc, "JASC-PAL", ".pal"},
        {PaletteFileKind::Gimp, "GIMP palette", ".gpl"},
        {PaletteFileKind::Act, "Adobe colour table", ".act"},
        {PaletteFileKind::Hex, "Hex colours", ".hex"},
        {PaletteFileKind::GameWords, "Game colour words", ".bgr"},
    };
    return formats;
}

std::optional<PaletteFileKind> paletteKindForName(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    // Lower-casing first lets "SKY.PAL" match ".pal"; a name without an extension gives an empty
    // string, which matches no row.
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const PaletteFormat& format : paletteFormats())
        if (extension == format.extension)
            return format.kind;
    return std::nullopt;
}

std::vector<std::string> paletteSaveFilters()
{
    std::vector<std::string> filters;
    for (const PaletteFormat& format : paletteFormats())
        filters.push_back(std::string(format.name) + " (*" + format.extension + ")");
    return filters;
}

std::string paletteOpenPatterns()
{
    std::string patterns;
    for (const PaletteFormat& format : paletteFormats())
        patterns += (patterns.empty() ? "*" : " *") + std::string(format.extension);
    return patterns;
}
