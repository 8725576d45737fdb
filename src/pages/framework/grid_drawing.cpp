#include "pages/framework/grid_drawing.h"

namespace {

constexpr int viewSize = 256;

void setPoint(Surface& view, int x, int y)
{
    if (view.contains(x, y))
        view.setPixel(x, y, gridColour);
}

void verticalLine(Surface& view, int x, int extentX, int extentY)
{
    if (x > extentX)
        return;
    for (int i = 0; i <= extentY; ++i)
        setPoint(view, x, i);
}

void horizontalLine(Surface& view, int y, int extentX, int extentY)
{
    if (y > extentY)
        return;
    for (int i = 0; i <= extentX; ++i)
        setPoint(view, i, y);
}

int tileBoundary(int k, int tileSize, int offset)
{
    const int position = k - offset;
    if (position >= 0)
        return position;
    return k + tileSize - (viewSize % tileSize) - offset + viewSize;
}

} // namespace

void drawPixelGrid(Surface& view, int magnification, int extentX, int extentY)
{
    if (magnification <= 0)
        return;
    for (int p = 0; p <= viewSize; p += magnification) {
        verticalLine(view, p, extentX, extentY);
        horizontalLine(view, p, extentX, extentY);
    }
}

void drawTileGrid(Surface& view, int magnification, int scrollX, int scrollY, int extentX, int extentY)
{
    if (magnification <= 0)
        return;
    const int tileSize = 8 * magnification;
    const int offsetX = magnification * (scrollX % 8);
    const int offsetY = magnification * (scrollY % 8);
    for (int k = 0; k <= viewSize; k += tileSize) {
        verticalLine(view, tileBoundary(k, tileSize, offsetX), extentX, extentY);
        horizontalLine(view, tileBoundary(k, tileSize, offsetY), extentX, extentY);
    }
}
