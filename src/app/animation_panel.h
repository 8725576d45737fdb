#pragma once

#include <QTimer>
#include <QWidget>

#include "image/surface.h"

class AnimationPlayer;
class QComboBox;
class QPushButton;
class SurfaceView;

// The animation preview beside the character sheet: a choice of animation, the frame
// at three times its size, Play/Pause (and Space while the panel has focus) and the
// speed. The timer runs only while the player plays and the panel can be seen.
class AnimationPanel : public QWidget {
    Q_OBJECT
public:
    AnimationPanel(AnimationPlayer& player, QWidget* parent);

    // Draws the current step again (the sheet changed).
    void refresh();
    const QTimer& timer() const { return timer_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    void togglePlaying();
    // Starts or stops the timer as the player says, minimised windows counting as hidden.
    void followVisibility();

    AnimationPlayer& player_;
    QTimer timer_;
    Surface shown_;
    QComboBox* animations_;
    QComboBox* speeds_;
    QPushButton* play_;
    SurfaceView* view_;
    QWidget* watchedWindow_ = nullptr;
};
