/*
 * Loads pictures by name through a PictureFormat reader. Each path function checks the extension
 * first, reads the whole file under the picture size limit, then hands the bytes to the matching
 * bytes function. That function looks up the format again and calls its read,
 * readKeepingColourOrder or readRgba. Because the name is checked before reading, an unknown
 * extension never opens the file. A failed read becomes CannotOpen and an unknown name NotAnImage,
 * wrapped by failedFileOrderLoad for the colour-order load.
 */
#include "image/load_image_file.h"

#include "file/file_read.h"
#include "image/file_colour_order.h"
#include "image/file_size_limit.h"
#include "image/picture_format.h"

namespace {

// The file's bytes, read with the picture limit, or nothing.
FileRead readPictureFile(const std::string& path)
{
    // The limit goes to readWholeFile; whatever it reports as not ok becomes CannotOpen in the
    // callers.
    return readWholeFile(path, pictureFileLimit.bytes);
}

} // namespace

ImageFileResult LoadImageFile(IndexedImage& image, const std::string& path, int32_t maxColors, int32_t maxWidth,
                              int32_t maxHeight)
{
    if (!pictureFormatFor(path))
        return ImageFileResult::NotAnImage;
    const FileRead file = readPictureFile(path);
    if (!file.ok())
        return ImageFileResult::CannotOpen;
    return LoadImageBytes(image, path, file.bytes, maxColors, maxWidth, maxHeight);
}

FileOrderLoad LoadImageFileKeepingColourOrder(IndexedImage& image, const std::string& path, int32_t maxColors,
                                              int32_t maxWidth, int32_t maxHeight)
{
    if (!pictureFormatFor(path))
        return failedFileOrderLoad(ImageFileResult::NotAnImage);
    const FileRead file = readPictureFile(path);
    if (!file.ok())
        return failedFileOrderLoad(ImageFileResult::CannotOpen);
    return LoadImageBytesKeepingColourOrder(image, path, file.bytes, maxColors, maxWidth, maxHeight);
}

ImageFileResult LoadRgbaImageFile(RgbaImage& picture, const std::string& path, int32_t maxWidth, int32_t maxHeight)
{
    // Reset before any check, so a refusal by name or a failed read leaves an empty picture rather
    // than an earlier one.
    picture = RgbaImage();
    if (!pictureFormatFor(path))
        return ImageFileResult::NotAnImage;
    const FileRead file = readPictureFile(path);
    if (!file.ok())
        return ImageFileResult::CannotOpen;
    return LoadRgbaImageBytes(picture, path, file.bytes, maxWidth, maxHeight);
}

ImageFileResult LoadImageBytes(IndexedImage& image, const std::string& name, std::span<const uint8_t> bytes,
                               int32_t maxColors, int32_t maxWidth, int32_t maxHeight)
{
    const PictureFormat* format = pictureFormatFor(name);
    return format ? format->read(image, bytes, maxColors, maxWidth, maxHeight) : ImageFileResult::NotAnImage;
}

FileOrderLoad LoadImageBytesKeepingColourOrder(IndexedImage& image, const std::string& name,
                                               std::span<const uint8_t> bytes, int32_t maxColors, int32_t maxWidth,
                                               int32_t maxHeight)
{
    const PictureFormat* format = pictureFormatFor(name);
    return format ? format->readKeepingColourOrder(image, bytes, maxColors, maxWidth, maxHeight)
                  : failedFileOrderLoad(ImageFileResult::NotAnImage);
}

ImageFileResult LoadRgbaImageBytes(RgbaImage& picture, const std::string& name, std::span<const uint8_t> bytes,
                                   int32_t maxWidth, int32_t maxHeight)
{
    // Reset again so a direct call on bytes in memory starts from an empty picture, as the path
    // version does.
    picture = RgbaImage();
    const PictureFormat* format = pictureFormatFor(name);
    return format ? format->readRgba(picture, bytes, maxWidth, maxHeight) : ImageFileResult::NotAnImage;
}
