/*
 * Turns load results and colour errors into the text the user sees; the FileOrderLoad overload
 * uses the ImageFileResult wording for file errors.
 */
#include "image/import_message.h"

#include <cmath>
#include <cstdio>

std::string importFailureMessage(ImageFileResult result, int maxWidth, int maxHeight)
{
    switch (result) {
    case ImageFileResult::Ok: return {};
    case ImageFileResult::TooManyColors: return "Image has more than 16 colors";
    case ImageFileResult::TooLarge:
        return "Image is larger than " + std::to_string(maxWidth) + "x" + std::to_string(maxHeight);
    case ImageFileResult::CannotOpen: return "Error opening file";
    case ImageFileResult::NotAnImage: return "File does not appear to be a valid image file";
    }
    // Reached only for a value outside the listed enumerators, which gets the not-an-image text.
    return "File does not appear to be a valid image file";
}

std::string importFailureMessage(const FileOrderLoad& load, int maxWidth, int maxHeight)
{
    if (load.fileResult != ImageFileResult::Ok)
        return importFailureMessage(load.fileResult, maxWidth, maxHeight);
    return load.kept() ? std::string() : load.reason;
}

std::string meanErrorText(double meanSquaredError)
{
    char error[48];
    // The root of the mean squared error: 38.44 gives "mean error 6.2 of 255", well inside the
    // 48-byte buffer.
    std::snprintf(error, sizeof error, "mean error %.1f of 255", std::sqrt(meanSquaredError));
    return error;
}
