#pragma once

#include <string>

#include "image/colour_order_result.h"
#include "image/image_file_result.h"

// What a load that keeps the file's colour order reports. fileResult is Ok once the
// whole file was read, or the file error or size limit that ended the read, as the
// ordinary readers report it (never TooManyColors); only with Ok does `order` say
// whether the order was kept. highestIndex is the highest index a pixel of a paletted
// file uses (-1 when no index was read), `reason` the sentence that tells the user why
// the order could not be kept (empty when it was, or when the file itself failed).
struct FileOrderLoad {
    ImageFileResult fileResult = ImageFileResult::Ok;
    ColourOrderResult order = ColourOrderResult::Kept;
    int highestIndex = -1;
    std::string reason;

    bool kept() const { return fileResult == ImageFileResult::Ok && order == ColourOrderResult::Kept; }
};
