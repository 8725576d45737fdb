/*
 * Measures how a fitted indexed picture matches its source: the mean squared colour error over
 * figure pixels only, and how many distinct indices its pixels use.
 */
#include "image/figure_fit.h"

#include <array>

double figureMeanSquaredError(const RgbaImage& picture, const FigureMask& mask, const IndexedImage& fitted)
{
    if (mask.figurePixels == 0)
        return 0.0;
    uint64_t sum = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (!mask.isFigure(i))
            continue;
        const RgbaPixel& pixel = picture.pixels[i];
        const RgbColor& colour = fitted.palette[fitted.pixels[i]];
        const int dr = pixel.red - colour.red;
        const int dg = pixel.green - colour.green;
        const int db = pixel.blue - colour.blue;
        sum += uint64_t(dr * dr + dg * dg + db * db);
    }
    // Averages over channels as well as pixels: one figure pixel off by 3 in red alone gives 9 / 3
    // = 3.
    return double(sum) / (3.0 * double(mask.figurePixels));
}

int coloursInUse(const IndexedImage& picture)
{
    // One flag per possible byte index; palette entries that no pixel uses are not counted.
    std::array<bool, 256> used{};
    for (uint8_t index : picture.pixels)
        used[index] = true;
    int count = 0;
    for (bool inUse : used)
        count += inUse ? 1 : 0;
    return count;
}
