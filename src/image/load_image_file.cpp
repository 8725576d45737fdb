#include "image/load_image_file.h"

#include "file/file_read.h"
#include "image/file_size_limit.h"
#include "image/bmp_file.h"
#include "image/file_colour_order.h"
#include "image/file_extension.h"
#include "image/gif_file.h"
#include "image/pcx_file.h"
#include "image/png_file.h"

ImageFileResult LoadImageFile(IndexedImage& image, const std::string& path, int32_t maxColors, int32_t maxWidth,
                              int32_t maxHeight)
{
    const std::string extension = lowerCaseExtension(path);
    if (extension == ".bmp")
        return ReadBmp(image, path, maxColors, maxWidth, maxHeight);
    if (extension == ".pcx")
        return ReadPcx(image, path, maxColors, maxWidth, maxHeight);
    if (extension == ".png")
        return ReadPng(image, path, maxColors, maxWidth, maxHeight);
    if (extension == ".gif")
        return ReadGif(image, path, maxColors, maxWidth, maxHeight);
    return ImageFileResult::NotAnImage;
}

FileOrderLoad LoadImageFileKeepingColourOrder(IndexedImage& image, const std::string& path, int32_t maxColors,
                                              int32_t maxWidth, int32_t maxHeight)
{
    const std::string extension = lowerCaseExtension(path);
    auto reader = extension == ".bmp"   ? ReadBmpKeepingColourOrder
                  : extension == ".pcx" ? ReadPcxKeepingColourOrder
                  : extension == ".png" ? ReadPngKeepingColourOrder
                  : extension == ".gif" ? ReadGifKeepingColourOrder
                                        : nullptr;
    if (!reader)
        return failedFileOrderLoad(ImageFileResult::NotAnImage);
    FileRead file = readWholeFile(path, pictureFileLimit.bytes);
    if (!file.ok())
        return failedFileOrderLoad(ImageFileResult::CannotOpen);
    return reader(image, std::span<const uint8_t>(file.bytes), maxColors, maxWidth, maxHeight);
}

ImageFileResult LoadRgbaImageFile(RgbaImage& picture, const std::string& path, int32_t maxWidth, int32_t maxHeight)
{
    const std::string extension = lowerCaseExtension(path);
    auto reader = extension == ".bmp"   ? ReadBmpRgba
                  : extension == ".pcx" ? ReadPcxRgba
                  : extension == ".png" ? ReadPngRgba
                  : extension == ".gif" ? ReadGifRgba
                                        : nullptr;
    picture = RgbaImage();
    if (!reader)
        return ImageFileResult::NotAnImage;
    FileRead file = readWholeFile(path, pictureFileLimit.bytes);
    if (!file.ok())
        return ImageFileResult::CannotOpen;
    return reader(picture, std::span<const uint8_t>(file.bytes), maxWidth, maxHeight);
}
