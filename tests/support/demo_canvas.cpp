/*
 * Keeps a picture of colour indices as one row-major vector, pixel (x, y) at y * width + x, all
 * starting at 0. The fills write only through set, which ignores points off the picture, so they
 * just walk a bounding box and let set clip. at reads such points as 0. outline and
 * mirrorLeftRight rework the whole buffer, so they run after the fills.
 */
#include "support/demo_canvas.h"

#include <algorithm>
#include <cmath>

DemoCanvas::DemoCanvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width * height), 0) {}

uint8_t DemoCanvas::at(int x, int y) const
{
    // Because off-picture reads give 0, outline treats the area past the border as clear
    // background.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[size_t(y * width_ + x)];
}

void DemoCanvas::set(int x, int y, uint8_t index)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[size_t(y * width_ + x)] = index;
}

void DemoCanvas::fillRect(int x, int y, int w, int h, uint8_t index)
{
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            set(column, row, index);
}

void DemoCanvas::fillEllipse(double centreX, double centreY, double radiusX, double radiusY, uint8_t index)
{
    fillShadedEllipse(centreX, centreY, radiusX, radiusY, index, index, index);
}

void DemoCanvas::fillShadedEllipse(double centreX, double centreY, double radiusX, double radiusY, uint8_t light,
                                   uint8_t middle, uint8_t dark)
{
    // This also keeps the divisions below from dividing by zero.
    if (radiusX <= 0 || radiusY <= 0)
        return;
    for (int y = int(std::floor(centreY - radiusY)); y <= int(std::ceil(centreY + radiusY)); ++y) {
        for (int x = int(std::floor(centreX - radiusX)); x <= int(std::ceil(centreX + radiusX)); ++x) {
            // Normalised to the unit circle: with centre 8 and radius 4.5, pixel 12 gives dx =
            // (12.5 - 8) / 4.5 = 1.0, which lies on the edge.
            const double dx = (x + 0.5 - centreX) / radiusX;
            const double dy = (y + 0.5 - centreY) / radiusY;
            if (dx * dx + dy * dy > 1.0)
                continue;
            set(x, y, dy < -0.35 ? light : dy < 0.35 ? middle : dark);
        }
    }
}

void DemoCanvas::fillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, uint8_t index)
{
    const auto side = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const int left = int(std::floor(std::min({x0, x1, x2})));
    const int right = int(std::ceil(std::max({x0, x1, x2})));
    const int top = int(std::floor(std::min({y0, y1, y2})));
    const int bottom = int(std::ceil(std::max({y0, y1, y2})));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double a = side(x0, y0, x1, y1, px, py);
            const double b = side(x1, y1, x2, y2, px, py);
            const double c = side(x2, y2, x0, y0, px, py);
            // Accepting all-non-negative or all-non-positive lets either vertex order work, and a
            // centre exactly on an edge counts as inside.
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0))
                set(x, y, index);
        }
    }
}

void DemoCanvas::outline(uint8_t index)
{
    // The tests read pixels_ and the marks go to the copy, so new outline pixels do not spread the
    // outline further in the same pass.
    std::vector<uint8_t> result = pixels_;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (at(x, y) != 0)
                continue;
            if (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1))
                result[size_t(y * width_ + x)] = index;
        }
    }
    pixels_ = std::move(result);
}

void DemoCanvas::mirrorLeftRight()
{
    for (int y = 0; y < height_; ++y)
        std::reverse(pixels_.begin() + y * width_, pixels_.begin() + (y + 1) * width_);
}
