#pragma once

#include <cstdint>
#include <vector>

// A picture of colour indices that the demo ROM's pictures are drawn into: filled
// ellipses, rectangles and triangles, shading from top to bottom, and an outline
// around everything drawn. Index 0 is the clear background; drawing outside the
// picture is cut off.
class DemoCanvas {
public:
    DemoCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint8_t at(int x, int y) const;
    void set(int x, int y, uint8_t index);

    void fillRect(int x, int y, int w, int h, uint8_t index);
    void fillEllipse(double centreX, double centreY, double radiusX, double radiusY, uint8_t index);
    // Lit from above: the top third of the ellipse gets `light`, the middle `middle`,
    // the bottom `dark`.
    void fillShadedEllipse(double centreX, double centreY, double radiusX, double radiusY, uint8_t light,
                           uint8_t middle, uint8_t dark);
    void fillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, uint8_t index);
    // Every clear pixel beside a drawn one becomes `index`.
    void outline(uint8_t index);
    void mirrorLeftRight();

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};
