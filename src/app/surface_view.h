#pragma once

#include <QWidget>
#include <functional>

#include "image/surface.h"

// Shows a Surface at its own size from the top-left corner (without copying its
// pixels) and reports the mouse in its own pixel coordinates.
class SurfaceView : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceView(QWidget* parent = nullptr);

    void showSurface(const Surface* surface);
    // The same surface with only `changed` drawn anew (the rest is as shown before).
    void showSurface(const Surface* surface, const QRect& changed);

    std::function<void(int x, int y)> pressed;
    std::function<void(int x, int y)> dragged;
    std::function<void()> released;
    std::function<void(int x, int y)> hovered;
    std::function<void(int steps, Qt::KeyboardModifiers modifiers, bool horizontal)> wheeled;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const Surface* surface_ = nullptr;
    bool leftHeld_ = false;
    int wheelRemainder_ = 0;
};
