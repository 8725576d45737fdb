#pragma once

#include <string>

#include "image/file_order_load.h"
#include "image/image_file_result.h"

// What a label says under a picture of more colours than the target takes; the
// command line and the live link's status line say the same.
inline constexpr const char* tooManyColoursLabel = "Image has over 16 colors";

// The text the user is shown when a picture chosen for import is refused: too many
// colours, larger than the page takes (maxWidth x maxHeight), unreadable, or not a
// picture. Empty for Ok.
std::string importFailureMessage(ImageFileResult result, int maxWidth, int maxHeight);

// The same for a load that keeps the file's colour order: the file error's message,
// else the reason the order could not be kept. Empty when it was kept.
std::string importFailureMessage(const FileOrderLoad& load, int maxWidth, int maxHeight);

// How far an import's colours lie from the file's, as the import dialog and the
// command line both say it: "mean error 6.2 of 255", the root of the figure's mean
// squared difference per channel (ColourReduction::meanSquaredError).
std::string meanErrorText(double meanSquaredError);
