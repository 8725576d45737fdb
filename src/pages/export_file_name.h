#pragma once

#include <string>

#include "pages/export_file_type.h"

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
