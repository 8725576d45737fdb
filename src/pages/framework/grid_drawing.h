#pragma once

#include "image/surface.h"
#include "pages/framework/view_rect.h"

// The grids drawn over a magnified view, in RGB(136, 136, 136). The drawn picture
// covers extentX x extentY view pixels from the top left (at most the view's size);
// grid points beyond it or outside the surface are not drawn.
constexpr uint32_t gridColour = 0xFF888888u;

// A line on every pixel boundary, the outer edges included.
// Only points inside `clip` are drawn (a brush step redraws the pixels it touched).
void drawPixelGrid(Surface& view, int magnification, int extentX, int extentY, const ViewRect& clip);

// A line on every 8x8 tile boundary of the picture, following the scroll position.
// A boundary left of or above the view is replaced by the first one past the last
// multiple of the tile size that fits in the view, shifted by the same offset.
void drawTileGrid(Surface& view, int magnification, int scrollX, int scrollY, int extentX, int extentY,
                  const ViewRect& clip);
