/*
 * Looks up the picture format the path names and writes with it; no format found means false.
 */
#include "image/write_image_file.h"

#include "image/picture_format.h"

bool WriteImageFile(const IndexedImage& image, const std::string& path, int32_t width, int32_t height)
{
    const PictureFormat* format = pictureFormatFor(path);
    return format && format->write(image, path, width, height);
}
