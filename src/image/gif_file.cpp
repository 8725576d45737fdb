#include "image/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

#include "file/file_read.h"
#include "image/file_size_limit.h"
#include "file/file_write.h"
#include "image/export_limits.h"
#include "image/file_colour_order.h"
#include "image/palette_builder.h"
#include "image/gif_output.h"

namespace {

constexpr int keptTableEntries = 16;

// What the first image of a file holds, its pixels as the file's own indices.
struct GifPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> indices;      // width * height, rows from the top
    std::array<RgbColor, 256> table{}; // the image's colour table; black past its end
    int tableEntries = 0;
    int transparentIndex = NO_TRANSPARENT_COLOR;
};

struct GifSource {
    std::span<const uint8_t> file;
    size_t position = 0;
};

// giflib asks for bytes through this; a short answer is its signal that the file ended.
int readFromSpan(GifFileType* gif, GifByteType* out, int length)
{
    auto* source = static_cast<GifSource*>(gif->UserData);
    const size_t wanted = length > 0 ? size_t(length) : 0;
    const size_t given = std::min(wanted, source->file.size() - source->position);
    if (given > 0) // an empty file has no data pointer to copy from
        std::memcpy(out, source->file.data() + source->position, given);
    source->position += given;
    return int(given);
}

// Closes the decoder however the read ends.
struct GifDecoder {
    GifFileType* gif = nullptr;
    ~GifDecoder()
    {
        if (gif)
            DGifCloseFile(gif, nullptr);
    }
};

ImageFileResult resultOfOpenError(int error)
{
    return error == D_GIF_ERR_NOT_ENOUGH_MEM ? ImageFileResult::CannotOpen : ImageFileResult::NotAnImage;
}

// Reads the extensions before the first image; the last graphic control extension
// among them names its transparent index.
bool readExtension(GifFileType* gif, GifPicture& picture)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        GraphicsControlBlock control;
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            picture.transparentIndex = control.TransparentColor;
    }
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

// Moves to the first image descriptor; false when the file ends before one or is damaged.
bool findFirstImage(GifFileType* gif, GifPicture& picture)
{
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return false;
        switch (record) {
        case IMAGE_DESC_RECORD_TYPE: return DGifGetImageDesc(gif) == GIF_OK;
        case EXTENSION_RECORD_TYPE:
            if (!readExtension(gif, picture))
                return false;
            break;
        default: return false; // the trailer, or a byte no record starts with
        }
    }
}

void takeColourTable(const ColorMapObject* map, GifPicture& picture)
{
    picture.tableEntries = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < picture.tableEntries; ++i) {
        const GifColorType& entry = map->Colors[i];
        picture.table[size_t(i)] = RgbColor(entry.Red, entry.Green, entry.Blue);
    }
}

// The rows of an interlaced image come in four passes: every 8th row from 0, every
// 8th from 4, every 4th from 2, every 2nd from 1.
std::vector<int32_t> rowOrder(int32_t height, bool interlaced)
{
    std::vector<int32_t> order;
    order.reserve(size_t(height));
    if (!interlaced) {
        for (int32_t y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    constexpr int32_t starts[] = {0, 4, 2, 1};
    constexpr int32_t steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int32_t y = starts[pass]; y < height; y += steps[pass])
            order.push_back(y);
    }
    return order;
}

// Reads the image's rows into its place on the picture.
bool readImageRows(GifFileType* gif, GifPicture& picture)
{
    const GifImageDesc& desc = gif->Image;
    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    for (int32_t y : rowOrder(desc.Height, desc.Interlace)) {
        if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR)
            return false;
        uint8_t* out = picture.indices.data() + size_t(desc.Top + y) * size_t(picture.width) + size_t(desc.Left);
        std::copy(line.begin(), line.end(), out);
    }
    return true;
}

ImageFileResult decodeFirstImage(GifFileType* gif, GifPicture& picture, int maxWidth, int maxHeight)
{
    if (!findFirstImage(gif, picture))
        return ImageFileResult::NotAnImage;
    const GifImageDesc& desc = gif->Image;
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Left < 0 || desc.Top < 0)
        return ImageFileResult::NotAnImage;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map)
        return ImageFileResult::NotAnImage; // no colours to show the indices with
    takeColourTable(map, picture);
    // Screen and image sizes are 16-bit fields, so these sums cannot overflow.
    picture.width = std::max(gif->SWidth, desc.Left + desc.Width);
    picture.height = std::max(gif->SHeight, desc.Top + desc.Height);
    if (picture.width > maxWidth || picture.height > maxHeight)
        return ImageFileResult::TooLarge;
    const uint8_t outside = picture.transparentIndex >= 0 ? uint8_t(picture.transparentIndex) : 0;
    try {
        picture.indices.assign(size_t(picture.width) * size_t(picture.height), outside);
    } catch (const std::bad_alloc&) {
        return ImageFileResult::CannotOpen;
    }
    return readImageRows(gif, picture) ? ImageFileResult::Ok : ImageFileResult::NotAnImage;
}

// Opens the file with giflib and reads its first image.
ImageFileResult readFirstImage(std::span<const uint8_t> file, GifPicture& picture, int maxWidth, int maxHeight)
{
    GifSource source{file};
    GifDecoder decoder;
    int error = D_GIF_SUCCEEDED;
    decoder.gif = DGifOpen(&source, readFromSpan, &error);
    if (!decoder.gif)
        return resultOfOpenError(error);
    return decodeFirstImage(decoder.gif, picture, maxWidth, maxHeight);
}

// The same; the picture's size is given to `image` as soon as it is known, as the
// other readers do.
ImageFileResult readFirstImage(std::span<const uint8_t> file, GifPicture& picture, IndexedImage& image,
                               int maxWidth, int maxHeight)
{
    image.Release();
    const ImageFileResult result = readFirstImage(file, picture, maxWidth, maxHeight);
    image.width = picture.width;
    image.height = picture.height;
    return result;
}

// Numbers the file's indices as the picture's palette: a table of 16 entries or fewer
// is kept in order, a larger one gives the colours used in order of first appearance.
ImageFileResult enterColours(const GifPicture& picture, IndexedImage& image, int maxColors)
{
    image.colorCount = 0;
    PaletteBuilder builder(image, maxColors);
    if (picture.tableEntries <= keptTableEntries &&
        !builder.installTable(picture.tableEntries, [&picture](uint8_t i) { return picture.table[i]; }))
        return ImageFileResult::TooManyColors;
    auto colourOf = [&picture](uint8_t value) { return picture.table[value]; };
    const size_t count = picture.indices.size();
    if (!builder.translateResolved(picture.indices.data(), image.pixels.data(), count)) {
        for (size_t i = 0; i < count; ++i) {
            const int index = builder.indexForEntry(picture.indices[i], colourOf);
            if (index < 0)
                return ImageFileResult::TooManyColors;
            image.pixels[i] = uint8_t(index);
        }
    }
    if (picture.transparentIndex >= 0)
        image.MoveColorToIndexZero(picture.table[size_t(picture.transparentIndex)]);
    return ImageFileResult::Ok;
}


// The table a written file carries: the picture's colours, black up to a power of two.
std::vector<GifColorType> writtenTable(const IndexedImage& image)
{
    const int entries = std::max(2, int(std::bit_ceil(unsigned(image.colorCount))));
    std::vector<GifColorType> table(size_t(entries), GifColorType{0, 0, 0});
    for (int i = 0; i < image.colorCount; ++i) {
        const RgbColor colour = image.palette[size_t(i)];
        table[size_t(i)] = GifColorType{colour.red, colour.green, colour.blue};
    }
    return table;
}

// Every step of the encoding; false as soon as giflib reports an error.
bool encodeGif(GifFileType* gif, const IndexedImage& image, int32_t width, int32_t height)
{
    std::vector<GifColorType> table = writtenTable(image);
    ColorMapObject* map = GifMakeMapObject(int(table.size()), table.data());
    if (!map)
        return false;
    EGifSetGifVersion(gif, true);
    const bool screenWritten = EGifPutScreenDesc(gif, width, height, map->BitsPerPixel, 0, map) == GIF_OK;
    GifFreeMapObject(map); // the screen keeps its own copy
    if (!screenWritten)
        return false;
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, 0};
    GifByteType extension[4];
    const size_t extensionLength = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(extensionLength), extension) == GIF_ERROR)
        return false;
    if (EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR)
        return false;
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            line[size_t(x)] = image.pixel(x, y);
        if (EGifPutLine(gif, line.data(), width) == GIF_ERROR)
            return false;
    }
    return true;
}

} // namespace

ImageFileResult ReadGifRgba(RgbaImage& picture, std::span<const uint8_t> file, int maxWidth, int maxHeight)
{
    picture = RgbaImage();
    GifPicture read;
    if (ImageFileResult result = readFirstImage(file, read, maxWidth, maxHeight); result != ImageFileResult::Ok)
        return result;
    try {
        picture.pixels.resize(read.indices.size());
    } catch (const std::bad_alloc&) {
        return ImageFileResult::CannotOpen;
    }
    picture.width = read.width;
    picture.height = read.height;
    for (size_t i = 0; i < read.indices.size(); ++i) {
        const uint8_t index = read.indices[i];
        const RgbColor colour = read.table[index];
        picture.pixels[i] = RgbaPixel{colour.red, colour.green, colour.blue,
                                      uint8_t(index == read.transparentIndex ? 0 : 255)};
    }
    return ImageFileResult::Ok;
}

ImageFileResult ReadGif(IndexedImage& image, std::span<const uint8_t> file, int maxColors, int maxWidth,
                        int maxHeight)
{
    GifPicture picture;
    if (ImageFileResult result = readFirstImage(file, picture, image, maxWidth, maxHeight);
        result != ImageFileResult::Ok)
        return result;
    try {
        image.pixels.assign(picture.indices.size(), 0);
    } catch (const std::bad_alloc&) {
        return ImageFileResult::CannotOpen;
    }
    return enterColours(picture, image, maxColors);
}

FileOrderLoad ReadGifKeepingColourOrder(IndexedImage& image, std::span<const uint8_t> file, int maxColors,
                                        int maxWidth, int maxHeight)
{
    GifPicture picture;
    if (ImageFileResult result = readFirstImage(file, picture, image, maxWidth, maxHeight);
        result != ImageFileResult::Ok)
        return failedFileOrderLoad(result);
    image.pixels = std::move(picture.indices);
    return keepFileOrder(image, std::span<const RgbColor>(picture.table.data(), size_t(picture.tableEntries)),
                         maxColors);
}

ImageFileResult ReadGif(IndexedImage& image, const std::string& path, int maxColors, int maxWidth, int maxHeight)
{
    FileRead file = readWholeFile(path, pictureFileLimit.bytes);
    if (!file.ok())
        return ImageFileResult::CannotOpen;
    return ReadGif(image, std::span<const uint8_t>(file.bytes), maxColors, maxWidth, maxHeight);
}

bool WriteGif(const IndexedImage& image, const std::string& path, int32_t width, int32_t height)
{
    // The table holds colorCount colours; an index at or above it would name padding.
    if (!fitsFourBitExport(image, width, height, image.colorCount))
        return false;
    std::vector<uint8_t> encoded;
    int error = E_GIF_SUCCEEDED;
    GifFileType* gif = EGifOpen(&encoded, appendGifBytes, &error);
    if (!gif)
        return false;
    const bool imageEncoded = encodeGif(gif, image, width, height);
    // Closing writes the trailer and frees the encoder whatever happened before.
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    if (!imageEncoded || !closed)
        return false;
    return writeFileAllOrNothing(path, encoded).ok();
}
