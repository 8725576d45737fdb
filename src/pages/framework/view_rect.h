#pragma once

#include <algorithm>

// A rectangle of view pixels, [left, right) x [top, bottom): the part of the magnified
// view a render redrew, so the window repaints only that.
struct ViewRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    ViewRect united(const ViewRect& other) const
    {
        if (empty())
            return other;
        if (other.empty())
            return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    ViewRect clippedTo(int width, int height) const
    {
        return {std::max(left, 0), std::max(top, 0), std::min(right, width), std::min(bottom, height)};
    }
    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};
