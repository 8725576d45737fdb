#pragma once

#include <QCursor>
#include <QWidget>
#include <functional>

#include "image/surface.h"

// Shows a Surface from the top-left corner (without copying its pixels) and reports
// the mouse in the surface's own pixel coordinates. A view made device-sized shows one
// surface pixel per device pixel (its surface is the widget's size times the screen's
// device pixel ratio), so a picture drawn in whole blocks stays crisp at any ratio.
class SurfaceView : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceView(QWidget* parent = nullptr);

    void showSurface(const Surface* surface);
    // The same surface with only `changed` (surface pixels) drawn anew.
    void showSurface(const Surface* surface, const QRect& changed);
    void setDeviceSized(bool deviceSized) { deviceSized_ = deviceSized; }
    // Surface pixels per widget pixel: the device pixel ratio for a device-sized view.
    double surfaceScale() const;

    std::function<void(int x, int y)> pressed;
    std::function<void(int x, int y)> dragged;
    std::function<void()> released;
    std::function<void(int x, int y)> hovered;
    // Whole wheel steps, with where the pointer was.
    std::function<void(int steps, Qt::KeyboardModifiers modifiers, bool horizontal, int x, int y)> wheeled;
    // A drag with the middle button, or with the left while panMode says so (Space
    // held), moves the picture: (dx, dy) in surface pixels since the last call.
    std::function<void(int dx, int dy)> panned;
    std::function<bool()> panMode;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPoint surfacePoint(const QPointF& widgetPoint) const;
    QRect widgetRect(const QRect& surfaceRect) const;

    const Surface* surface_ = nullptr;
    bool deviceSized_ = false;
    bool leftHeld_ = false;
    bool panning_ = false;
    QPoint panFrom_;
    QCursor cursorBeforePan_;
    int wheelRemainder_ = 0;
};
