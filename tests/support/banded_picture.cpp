/*
 * Builds the diagonal-band test picture and writes it out as an image file.
 */
#include "support/banded_picture.h"

#include "image/write_image_file.h"

IndexedImage bandedPicture(int width, int height, int colours)
{
    IndexedImage picture;
    picture.Create(width, height);
    // The loop starts at 1, so palette entry 0 keeps whatever Create gave it.
    for (int i = 1; i < colours; ++i)
        picture.SetPaletteEntry(uint8_t(i), RgbColor(uint8_t(8 * i), uint8_t(248 - 8 * i), uint8_t(16 * (i % 8))));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, uint8_t((x / 3 + y / 5) % colours));
    return picture;
}

bool writeBandedPicture(const std::string& path, int width, int height, int colours)
{
    return WriteImageFile(bandedPicture(width, height, colours), path, width, height);
}
