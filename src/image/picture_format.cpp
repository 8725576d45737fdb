/*
 * Keeps one table of picture formats and answers every lookup and listing from it.
 * pictureFormatFor compares a file name's extension with each entry in turn, and the two string
 * helpers walk the table in the same order to build a dialog pattern and a readable list.
 */
#include "image/picture_format.h"

#include "image/bmp_file.h"
#include "image/file_extension.h"
#include "image/gif_file.h"
#include "image/pcx_file.h"
#include "image/png_file.h"

namespace {

// Each reader has a path form and a bytes form; the cast picks the bytes one.
using IndexedReader = PictureFormat::IndexedReader;

} // namespace

const std::vector<PictureFormat>& pictureFormats()
{
    // Built once on first call; pictureFormatFor hands out pointers into it. The IndexedReader
    // cast picks each overloaded reader's span form.
    static const std::vector<PictureFormat> formats = {
        {"PNG", ".png", IndexedReader(&ReadPng), ReadPngKeepingColourOrder, ReadPngRgba, WritePng},
        {"BMP", ".bmp", IndexedReader(&ReadBmp), ReadBmpKeepingColourOrder, ReadBmpRgba, WriteBmp},
        {"PCX", ".pcx", IndexedReader(&ReadPcx), ReadPcxKeepingColourOrder, ReadPcxRgba, WritePcx},
        {"GIF", ".gif", IndexedReader(&ReadGif), ReadGifKeepingColourOrder, ReadGifRgba, WriteGif},
    };
    return formats;
}

const PictureFormat* pictureFormatFor(const std::string& fileName)
{
    const std::string extension = lowerCaseExtension(fileName);
    // The first entry whose extension equals the lower-cased one wins; the table's extensions are
    // all lower case, so ".PNG" matches ".png".
    for (const PictureFormat& format : pictureFormats())
        if (extension == format.extension)
            return &format;
    return nullptr;
}

std::string pictureFormatPatterns()
{
    std::string patterns;
    // Only the first pattern goes without a separator: "*.png", then ";*.bmp", and so on.
    for (const PictureFormat& format : pictureFormats())
        patterns += (patterns.empty() ? "*" : ";*") + std::string(format.extension);
    return patterns;
}

std::string pictureFormatList()
{
    std::string list;
    // Adding one skips the leading dot, so ".png" gives "png".
    for (const PictureFormat& format : pictureFormats())
        list += (list.empty() ? "" : ", ") + std::string(format.extension + 1);
    return list;
}
