/*
 * Draws a Surface's pixels in place and turns mouse and wheel input into calls to the view's
 * callbacks, all in surface pixels. surfaceScale links the two sets of coordinates: it is 1 for a
 * normal view and the device pixel ratio for a device-sized one. surfacePoint maps pointer
 * positions and widgetRect maps changed areas through it. Presses go either to panning, which
 * stays on until both drag buttons are up, or to the press, drag and release callbacks. Wheel
 * deltas are summed until they make whole notches.
 */
#include "app/surface_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>
#include <cmath>

SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent)
{
    // Tracking lets hovered fire with no button held.
    setMouseTracking(true);
    // paintEvent fills every pixel it is asked for, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double SurfaceView::surfaceScale() const
{
    return deviceSized_ ? devicePixelRatioF() : 1.0;
}

QPoint SurfaceView::surfacePoint(const QPointF& widgetPoint) const
{
    const double scale = surfaceScale();
    // Floor picks the surface pixel under the pointer: at scale 1.5, widget x 10.5 gives 15.75, so
    // pixel 15.
    return {int(std::floor(widgetPoint.x() * scale)), int(std::floor(widgetPoint.y() * scale))};
}

QRect SurfaceView::widgetRect(const QRect& surfaceRect) const
{
    const double scale = surfaceScale();
    if (scale == 1.0)
        return surfaceRect;
    const int left = int(std::floor(surfaceRect.left() / scale));
    const int top = int(std::floor(surfaceRect.top() / scale));
    // The right and bottom edges are taken one past the last pixel and rounded up, so a partly
    // covered widget pixel is repainted: surface columns 3 to 4 at scale 2 give widget columns 1
    // to 3.
    const int right = int(std::ceil((surfaceRect.right() + 1) / scale));
    const int bottom = int(std::ceil((surfaceRect.bottom() + 1) / scale));
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void SurfaceView::showSurface(const Surface* surface)
{
    surface_ = surface;
    // The picture is drawn at its own size: a control placed a pixel smaller by the
    // layout's unit rounding (85 units are 127 pixels) would hide its last column.
    if (surface && !deviceSized_ && (width() < surface->width || height() < surface->height))
        resize(size().expandedTo(QSize(surface->width, surface->height)));
    update();
}

void SurfaceView::showSurface(const Surface* surface, const QRect& changed)
{
    // A new or null surface, or a widget still smaller than the picture, needs the full path with
    // its resize and whole repaint.
    if (surface != surface_ || !surface || (!deviceSized_ && (width() < surface->width || height() < surface->height))) {
        showSurface(surface);
        return;
    }
    // An empty change repaints nothing.
    if (!changed.isEmpty())
        update(widgetRect(changed));
}

void SurfaceView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect asked = event->rect();
    if (!surface_ || surface_->pixels.empty()) {
        painter.fillRect(asked, palette().window());
        return;
    }
    // The QImage only wraps the surface's memory with a stride of width * 4 bytes, so the surface
    // must stay alive and unchanged in size while it is shown.
    QImage image(reinterpret_cast<const uchar*>(surface_->pixels.data()), surface_->width, surface_->height,
                 surface_->width * 4, QImage::Format_RGB32);
    const double scale = surfaceScale();
    image.setDevicePixelRatio(scale);
    // Widget-pixel extent of the picture, rounded down: a surface 301 pixels wide at scale 2
    // covers 150 widget columns.
    const QRect pictureArea(0, 0, int(std::floor(surface_->width / scale)), int(std::floor(surface_->height / scale)));
    // Only what was asked for is drawn: a brush step repaints a few blocks, not the view.
    for (const QRect& part : QRegion(asked).subtracted(pictureArea))
        painter.fillRect(part, palette().window());
    const QRect shown = asked.intersected(pictureArea);
    if (shown.isEmpty())
        return;
    if (scale == 1.0) {
        painter.drawImage(shown.topLeft(), image, shown);
        return;
    }
    // One surface pixel per device pixel: the source rectangle in surface pixels.
    const QRect source(int(std::floor(shown.left() * scale)), int(std::floor(shown.top() * scale)),
                       int(std::ceil(shown.width() * scale)), int(std::ceil(shown.height() * scale)));
    painter.drawImage(QRectF(source.left() / scale, source.top() / scale, source.width() / scale,
                             source.height() / scale),
                      image, source);
}

void SurfaceView::mousePressEvent(QMouseEvent* event)
{
    const bool panStarts =
        event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && panMode && panMode());
    // Panning starts only if a panned callback is set; otherwise a middle press is dropped below
    // and a left press paints.
    if (panStarts && panned) {
        panning_ = true;
        panFrom_ = surfacePoint(event->position());
        // Saved so the release can put back whatever cursor the owner had set.
        cursorBeforePan_ = cursor();
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    leftHeld_ = true;
    const QPoint at = surfacePoint(event->position());
    if (pressed)
        pressed(at.x(), at.y());
}

void SurfaceView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = surfacePoint(event->position());
    if (panning_) {
        // Safe to call without a check, since panning_ is only set when panned exists; moving
        // panFrom_ makes each call report the motion since the last one.
        panned(at.x() - panFrom_.x(), at.y() - panFrom_.y());
        panFrom_ = at;
        return;
    }
    // Drags are reported only for a press that began here and while the left button is still down.
    if (leftHeld_ && (event->buttons() & Qt::LeftButton) && dragged)
        dragged(at.x(), at.y());
    if (hovered)
        hovered(at.x(), at.y());
}

void SurfaceView::mouseReleaseEvent(QMouseEvent* event)
{
    if (panning_) {
        // Panning ends only when neither the left nor the middle button is still held.
        if (event->buttons() & (Qt::LeftButton | Qt::MiddleButton))
            return;
        panning_ = false;
        setCursor(cursorBeforePan_);
        return;
    }
    if (event->button() != Qt::LeftButton || !leftHeld_)
        return;
    leftHeld_ = false;
    if (released)
        released();
}

void SurfaceView::wheelEvent(QWheelEvent* event)
{
    // Ignored so the parent, for instance a scroll area, receives the wheel.
    if (!wheeled) {
        event->ignore();
        return;
    }
    const QPoint delta = event->angleDelta();
    const bool horizontal = delta.x() != 0 && delta.y() == 0;
    wheelRemainder_ += horizontal ? delta.x() : delta.y();
    // 120 angle units make one notch. Touchpad deltas of 40, 40 and 40 give a single step on the
    // third event with 0 left over, while -50 gives 0 steps, since division truncates toward zero,
    // and keeps -50.
    const int steps = wheelRemainder_ / 120;
    wheelRemainder_ -= steps * 120;
    const QPoint at = surfacePoint(event->position());
    if (steps != 0)
        wheeled(steps, event->modifiers(), horizontal || (event->modifiers() & Qt::ShiftModifier), at.x(), at.y());
    event->accept();
}

void SurfaceView::leaveEvent(QEvent*)
{
    // (-1, -1) tells hovered that the pointer has left the view.
    if (hovered)
        hovered(-1, -1);
}
