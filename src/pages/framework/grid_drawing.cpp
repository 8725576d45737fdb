/*
 * Draws grid lines into a magnified view's surface, only inside a clip rectangle. The pixel grid
 * draws one line per picture pixel; the tile grid draws one line per 8-pixel tile, shifted by the
 * scroll position. Both stop at the picture's extent and at the surface's edge.
 */
#include "pages/framework/grid_drawing.h"

#include <algorithm>

namespace {

// A line of the grid, drawn where it crosses the clip rectangle.
void verticalLine(Surface& view, int x, int extentX, int extentY, const ViewRect& clip)
{
    // Lines past the extent, outside the clip or off the surface are skipped. The loop ends at the
    // smallest of extent, clip and surface.
    if (x > extentX || x < clip.left || x >= clip.right || x >= view.width)
        return;
    const int last = std::min({extentY, clip.bottom - 1, view.height - 1});
    for (int i = std::max(clip.top, 0); i <= last; ++i)
        view.setPixel(x, i, gridColour);
}

void horizontalLine(Surface& view, int y, int extentX, int extentY, const ViewRect& clip)
{
    if (y > extentY || y < clip.top || y >= clip.bottom || y >= view.height)
        return;
    const int last = std::min({extentX, clip.right - 1, view.width - 1});
    uint32_t* row = view.row(y);
    for (int i = std::max(clip.left, 0); i <= last; ++i)
        row[i] = gridColour;
}

// Example: tileSize 32, offset 12. For k 32 this gives 20. For k 0 it gives 0+32-0-12+256 = 276,
// which the line drawers skip as off a 256-wide surface.
int tileBoundary(int k, int tileSize, int offset, int viewSize)
{
    const int position = k - offset;
    if (position >= 0)
        return position;
    return k + tileSize - (viewSize % tileSize) - offset + viewSize;
}

} // namespace

void drawPixelGrid(Surface& view, int magnification, int extentX, int extentY, const ViewRect& clip)
{
    if (magnification <= 0)
        return;
    // Starts at the multiple of magnification at or left of the clip's edge: clip.left 10 at x4
    // starts at 8.
    for (int p = std::max(clip.left, 0) / magnification * magnification; p < clip.right; p += magnification)
        verticalLine(view, p, extentX, extentY, clip);
    for (int p = std::max(clip.top, 0) / magnification * magnification; p < clip.bottom; p += magnification)
        horizontalLine(view, p, extentX, extentY, clip);
}

void drawTileGrid(Surface& view, int magnification, int scrollX, int scrollY, int extentX, int extentY,
                  const ViewRect& clip)
{
    if (magnification <= 0)
        return;
    const int tileSize = 8 * magnification;
    // scrollX 11 at x4 gives offset 4*3 = 12, so boundaries sit 12 view pixels left of each
    // multiple of 32.
    const int offsetX = magnification * (scrollX % 8);
    const int offsetY = magnification * (scrollY % 8);
    for (int k = 0; k <= view.width; k += tileSize)
        verticalLine(view, tileBoundary(k, tileSize, offsetX, view.width), extentX, extentY, clip);
    for (int k = 0; k <= view.height; k += tileSize)
        horizontalLine(view, tileBoundary(k, tileSize, offsetY, view.height), extentX, extentY, clip);
}
