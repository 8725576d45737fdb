#pragma once

#include <string>

#include "image/image_file_result.h"
#include "image/indexed_image.h"

// A picture read from a file and made ready for an import, or why it cannot be.
// fileResult is the file's error or size limit (Ok once it was read); with Ok, a
// non-empty `reason` says why the file's own colour order could not be kept. When
// the colours were reduced or mapped onto a palette, `fitted` is set with the number
// of colours the picture uses and the figure's mean squared error per channel.
struct PictureForImport {
    ImageFileResult fileResult = ImageFileResult::Ok;
    std::string reason;
    IndexedImage picture;
    bool fitted = false;
    int coloursUsed = 0;
    double meanSquaredError = 0.0;

    bool ok() const { return fileResult == ImageFileResult::Ok && reason.empty(); }
};
