#pragma once

// The file types of the export dialog, in the order of its list.
enum class ExportFileType : int { Bmp = 0, Pcx = 1, Png = 2, Gif = 3, Bin = 4 };
