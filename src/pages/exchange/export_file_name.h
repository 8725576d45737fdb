#pragma once

#include <string>

// The file types of the export dialog, in the order of its list.
enum class ExportFileType : int { Bmp = 0, Pcx = 1, Png = 2, Gif = 3, Bin = 4 };

// The export dialog's two name rules.

// The type a chosen name asks for: its last three characters, in any letter case,
// after a dot in the fourth-last place; otherwise the current type stays.
ExportFileType fileTypeFromName(const std::string& name, ExportFileType current);

// The path with its extension replaced by the type's: a dot among the last four
// characters (and after the last folder separator) starts the extension; without
// one, "." and the extension are appended.
std::string withFileType(const std::string& path, ExportFileType type);

const char* extensionOf(ExportFileType type);  // "bmp", "pcx", "png", "gif", "bin"
const char* listTextOf(ExportFileType type);   // ".BMP" ...

// What an export writes after the dialog's OK: a picture extension typed in the name
// decides the format (so "mix.png" never receives GIF bytes); a name without one gets
// the chosen type's extension. ".bin" counts only where the raw pair is offered.
struct ExportTarget {
    std::string path;
    ExportFileType type;
};
ExportTarget exportTargetFor(const std::string& typedPath, ExportFileType chosen, bool allowRaw);
