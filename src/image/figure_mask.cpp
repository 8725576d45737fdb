/*
 * Splits an RGBA picture into figure and background pixels and records the colour that becomes
 * colour 0. Any transparency decides the background; otherwise the top-left pixel's colour does.
 * The figure count is taken after the pass.
 */
#include "image/figure_mask.h"

#include <algorithm>

namespace {

bool hasTransparency(const RgbaImage& picture)
{
    return std::any_of(picture.pixels.begin(), picture.pixels.end(),
                       [](const RgbaPixel& pixel) { return pixel.alpha < FigureMask::opaqueFrom; });
}

bool sameColour(const RgbaPixel& a, const RgbaPixel& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace

FigureMask separateFigure(const RgbaImage& picture)
{
    FigureMask mask;
    // Every pixel starts as figure. An empty picture returns here with no figure pixels and a
    // default background.
    mask.figure.assign(picture.pixels.size(), 1);
    if (picture.pixels.empty())
        return mask;
    const bool transparent = hasTransparency(picture);
    const RgbaPixel topLeft = picture.pixels.front();
    bool backgroundSeen = false;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const RgbaPixel& pixel = picture.pixels[i];
        // In an opaque picture alpha is not looked at. A pixel matching the top-left red, green
        // and blue is background, so the top-left pixel always is.
        const bool background = transparent ? pixel.alpha < FigureMask::opaqueFrom : sameColour(pixel, topLeft);
        if (!background)
            continue;
        mask.figure[i] = 0;
        if (!backgroundSeen)
            mask.background = RgbColor(pixel.red, pixel.green, pixel.blue);
        backgroundSeen = true;
    }
    mask.figurePixels = size_t(std::count(mask.figure.begin(), mask.figure.end(), uint8_t(1)));
    return mask;
}

bool hasFigurePixel(const IndexedImage& picture)
{
    return std::any_of(picture.pixels.begin(), picture.pixels.end(), [](uint8_t pixel) { return pixel != 0; });
}
