#pragma once

// The kinds of file dialog whose folder the editor remembers apart: a user keeps
// ROMs, pictures to import, exported pictures, palettes and patches in different
// places.
enum class FileDialogKind { Rom, ImportPicture, ExportPicture, Palette, Patch };

inline constexpr int fileDialogKindCount = 5;
