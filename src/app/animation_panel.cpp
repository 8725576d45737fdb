/*
 * Plays the character animation from an AnimationPlayer that the panel does not own: a combo box
 * chooses the animation, a view shows the frame, a button toggles play, and a second combo box
 * sets the speed. The player keeps the state (choice, speed, playing, visible); the panel passes
 * user input to it, then calls refresh to draw the frame again and set the button text. A QTimer
 * drives tick, and followVisibility starts or stops it from player_.timerRunning() whenever play
 * is toggled, the panel is shown or hidden, or its window is minimised or restored.
 */
#include "app/animation_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "../../resources/control_ids.h"
#include "app/dialog_units.h"
#include "app/list_filling.h"
#include "app/surface_view.h"
#include "pages/entries/animation_player.h"

AnimationPanel::AnimationPanel(AnimationPlayer& player, QWidget* parent) : QWidget(parent), player_(player)
{
    // Clicking gives the panel focus, so that Space then reaches keyPressEvent.
    setFocusPolicy(Qt::ClickFocus);
    animations_ = new QComboBox(this);
    identify(animations_, ids::animationList);
    animations_->setGeometry(0, 0, 140, 22);
    showItems(animations_, player_.titles());
    view_ = new SurfaceView(this);
    identify(view_, ids::animationView);
    // The view is one frame, 16 by 24 pixels, times the player's scale.
    view_->setGeometry(46, 28, 16 * AnimationPlayer::scale, 24 * AnimationPlayer::scale);
    // A press on the view only gives the panel focus. The view itself does not change the
    // animation.
    view_->pressed = [this](int, int) { setFocus(); };
    play_ = new QPushButton(this);
    identify(play_, ids::animationPlay);
    play_->setGeometry(0, 106, 66, 24);
    speeds_ = new QComboBox(this);
    identify(speeds_, ids::animationSpeed);
    speeds_->setGeometry(70, 106, 70, 24);
    showItems(speeds_, {"Slow", "Normal", "Fast"});
    // The list index goes straight into AnimationSpeed, so the items must stay in the enum's
    // order. Index 1, Normal, is chosen first.
    showSelection(speeds_, 1);
    resize(140, 132);

    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    connect(animations_, &QComboBox::currentIndexChanged, this, [this](int item) {
        player_.choose(item);
        refresh();
    });
    connect(speeds_, &QComboBox::currentIndexChanged, this, [this](int item) {
        player_.setSpeed(AnimationSpeed(item));
        // A changed speed takes effect on the timer's next start, because setInterval on a running
        // QTimer restarts it.
        timer_.setInterval(player_.interval());
    });
    connect(play_, &QPushButton::clicked, this, [this] { togglePlaying(); });
    // This sets the interval for the speed the player already has, since setting the selection
    // above happens before the connection exists.
    timer_.setInterval(player_.interval());
    refresh();
}

void AnimationPanel::refresh()
{
    shown_ = player_.render();
    view_->showSurface(&shown_);
    play_->setText(player_.playing() ? "Pause" : "Play");
}

void AnimationPanel::tick()
{
    player_.advance();
    refresh();
}

void AnimationPanel::togglePlaying()
{
    player_.togglePlaying();
    followVisibility();
    refresh();
}

void AnimationPanel::followVisibility()
{
    // The player counts as visible only if the panel is shown and its top-level window is not
    // minimised.
    player_.setVisible(isVisible() && !(window() && window()->isMinimized()));
    // The timer starts only when it is not already active, so that a show event during play does
    // not restart its countdown.
    if (player_.timerRunning() && !timer_.isActive())
        timer_.start();
    else if (!player_.timerRunning())
        timer_.stop();
}

void AnimationPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window filtered may change when the panel is reparented. The old filter is removed
    // before the new one is installed, so only the current window's state changes reach
    // eventFilter.
    if (window() != watchedWindow_) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    followVisibility();
}

void AnimationPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    followVisibility();
}

bool AnimationPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Minimising and restoring arrive as WindowStateChange on the top-level window, not on the
    // panel.
    if (watched == watchedWindow_ && event->type() == QEvent::WindowStateChange)
        followVisibility();
    return QWidget::eventFilter(watched, event);
}

void AnimationPanel::keyPressEvent(QKeyEvent* event)
{
    // Only Space is handled here; every other key goes to QWidget.
    if (event->key() != Qt::Key_Space) {
        QWidget::keyPressEvent(event);
        return;
    }
    togglePlaying();
    event->accept();
}
