/*
 * Builds a value stepper from two auto-repeating arrow buttons that report +1 or -1 through the
 * stepped callback, and splits the widget's height between them on every resize.
 */
#include "app/spin_buttons.h"

#include <QToolButton>

SpinButtons::SpinButtons(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    // With stepped unset a click does nothing; auto-repeat keeps sending clicked while a button is
    // held.
    connect(up_, &QToolButton::clicked, this, [this] {
        if (stepped)
            stepped(1);
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        if (stepped)
            stepped(-1);
    });
}

void SpinButtons::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button gets height() - half, so an odd height such as 21 gives 10 pixels above and
    // 11 below with none lost.
    down_->setGeometry(0, half, width(), height() - half);
}
