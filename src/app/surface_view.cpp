#include "app/surface_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceView::showSurface(const Surface* surface)
{
    surface_ = surface;
    // The picture is drawn at its own size: a control placed a pixel smaller by the
    // layout's unit rounding (85 units are 127 pixels) would hide its last column.
    if (surface && (width() < surface->width || height() < surface->height))
        resize(size().expandedTo(QSize(surface->width, surface->height)));
    update();
}

void SurfaceView::showSurface(const Surface* surface, const QRect& changed)
{
    if (surface != surface_ || !surface || width() < surface->width || height() < surface->height) {
        showSurface(surface);
        return;
    }
    if (!changed.isEmpty())
        update(changed);
}

void SurfaceView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect asked = event->rect();
    if (!surface_ || surface_->pixels.empty()) {
        painter.fillRect(asked, palette().window());
        return;
    }
    const QRect pictureArea(0, 0, surface_->width, surface_->height);
    // Only what was asked for is drawn: a brush step repaints a few blocks, not the view.
    const QRegion outside = QRegion(asked).subtracted(pictureArea);
    for (const QRect& part : outside)
        painter.fillRect(part, palette().window());
    const QRect shown = asked.intersected(pictureArea);
    if (shown.isEmpty())
        return;
    const QImage image(reinterpret_cast<const uchar*>(surface_->pixels.data()), surface_->width, surface_->height,
                       surface_->width * 4, QImage::Format_RGB32);
    painter.drawImage(shown.topLeft(), image, shown);
}

void SurfaceView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    leftHeld_ = true;
    const QPoint at = event->position().toPoint();
    if (pressed)
        pressed(at.x(), at.y());
}

void SurfaceView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (leftHeld_ && (event->buttons() & Qt::LeftButton) && dragged)
        dragged(at.x(), at.y());
    if (hovered)
        hovered(at.x(), at.y());
}

void SurfaceView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !leftHeld_)
        return;
    leftHeld_ = false;
    if (released)
        released();
}

void SurfaceView::wheelEvent(QWheelEvent* event)
{
    if (!wheeled) {
        event->ignore();
        return;
    }
    const QPoint delta = event->angleDelta();
    const bool horizontal = delta.x() != 0 && delta.y() == 0;
    wheelRemainder_ += horizontal ? delta.x() : delta.y();
    const int steps = wheelRemainder_ / 120;
    wheelRemainder_ -= steps * 120;
    if (steps != 0)
        wheeled(steps, event->modifiers(), horizontal || (event->modifiers() & Qt::ShiftModifier));
    event->accept();
}

void SurfaceView::leaveEvent(QEvent*)
{
    if (hovered)
        hovered(-1, -1);
}
