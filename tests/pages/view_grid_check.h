#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "image/surface.h"
#include "pages/framework/editor_page.h"
#include "pages/framework/grid_drawing.h"

// The magnified view as the page renders it now.
inline Surface renderedView(EditorPage& page)
{
    page.render();
    return page.viewSurface();
}

// The grid drawn over a view is exactly the points `onGrid` names: those show the
// grid colour, every other point shows what the view shows without a grid. Comparing
// with the plain view keeps picture or backdrop pixels that happen to be grey from
// passing for grid points.
inline void expectGridExactly(const Surface& plain, const Surface& withGrid, const std::function<bool(int, int)>& onGrid)
{
    ASSERT_EQ(plain.width, withGrid.width);
    ASSERT_EQ(plain.height, withGrid.height);
    int wrong = 0;
    for (int y = 0; y < withGrid.height; ++y) {
        for (int x = 0; x < withGrid.width; ++x) {
            const uint32_t expected = onGrid(x, y) ? gridColour : plain.pixel(x, y);
            if (withGrid.pixel(x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << "view point (" << x << ", " << y << ") "
                              << (onGrid(x, y) ? "should be a grid point" : "should not be a grid point");
        }
    }
    EXPECT_EQ(wrong, 0) << "view points wrong";
}
