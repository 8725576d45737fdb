#pragma once

#include <functional>
#include <string>
#include <vector>

#include "image/surface.h"
#include "rom/characters/character_animation.h"

class Backdrops;
class GameData;

// The Character page's animation preview: which animation, how fast, playing or not,
// and the step it shows. It always draws the sheet as it is now, so a paint, import,
// undo or palette change shows in the next frame. The window's timer runs only while
// the preview plays and can be seen (not hidden, not minimised).
class AnimationPlayer {
public:
    static constexpr int scale = 3;

    // The data is asked for its character set at every frame: opening a ROM gives it
    // a new one.
    AnimationPlayer(const GameData& data, const Backdrops& backdrops, std::function<int()> character)
        : data_(data), backdrops_(backdrops), character_(std::move(character))
    {
    }

    std::vector<std::string> titles() const;
    void choose(int animation);
    int chosen() const { return chosen_; }
    const CharacterAnimation& animation() const { return characterAnimations()[size_t(chosen_)]; }

    void setSpeed(AnimationSpeed speed) { speed_ = speed; }
    AnimationSpeed speed() const { return speed_; }
    // Milliseconds between two steps at the chosen speed.
    int interval() const;

    void togglePlaying() { playing_ = !playing_; }
    bool playing() const { return playing_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool timerRunning() const { return playing_ && visible_; }

    // One tick of the timer: the next step of the cycle.
    void advance();
    int step() const { return step_; }
    int frameShown() const;

    // The step's frame at three times its size over the page's backdrop, colour 0
    // letting the backdrop through.
    Surface render() const;

private:
    const GameData& data_;
    const Backdrops& backdrops_;
    std::function<int()> character_;
    int chosen_ = 0;
    int step_ = 0;
    AnimationSpeed speed_ = AnimationSpeed::Normal;
    bool playing_ = true;
    bool visible_ = false;
};
