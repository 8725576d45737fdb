#pragma once

#include <string>

#include "image/indexed_image.h"
#include "pages/exchange/export_file_name.h"

class UserInterface;

// Writes the top-left width x height block of a picture in the chosen file type (the
// type decides, not the name) and tells the user when the file could not be written.
// Returns true when the file was written.
bool exportPicture(UserInterface& ui, const IndexedImage& picture, const std::string& path, ExportFileType type,
                   int width, int height);
