/*
 * Drives the character animation preview. choose picks an animation and restarts it at step 0,
 * advance moves one step around that animation's cycle on each timer tick, and render draws the
 * current step's frame. The step count and frame are looked up afresh on every call, from the
 * data's character set and the character callback. The player therefore holds only numbers (chosen
 * animation, step, speed) and no pictures.
 */
#include "pages/entries/animation_player.h"

#include <algorithm>
#include <cmath>

#include "rom/backgrounds/backdrops.h"
#include "rom/document/game_data.h"

std::vector<std::string> AnimationPlayer::titles() const
{
    std::vector<std::string> titles;
    for (const CharacterAnimation& animation : characterAnimations())
        titles.emplace_back(animation.title);
    return titles;
}

void AnimationPlayer::choose(int animation)
{
    // Out-of-range numbers are ignored, and choosing the animation already chosen keeps its
    // current step rather than restarting it.
    if (animation < 0 || animation >= int(characterAnimations().size()) || animation == chosen_)
        return;
    chosen_ = animation;
    step_ = 0;
}

int AnimationPlayer::interval() const
{
    return int(std::lround(animationFrameMilliseconds(speed_)));
}

void AnimationPlayer::advance()
{
    const size_t steps = animationSteps(data_.characters(), character_(), animation()).size();
    // Wraps to 0 after the last step, e.g. with 4 steps, step 3 goes to 0. An animation with no
    // steps for this character stays at 0.
    step_ = steps == 0 ? 0 : (step_ + 1) % int(steps);
}

int AnimationPlayer::frameShown() const
{
    const std::vector<int> steps = animationSteps(data_.characters(), character_(), animation());
    // The modulo keeps a step valid after the character changes to one with fewer steps; -1 means
    // there is no frame to show.
    return steps.empty() ? -1 : steps[size_t(step_) % steps.size()];
}

Surface AnimationPlayer::render() const
{
    // A character's 16x24 frame at three times its size; a larger picture (a special
    // set's, the vehicles') is made to fit the same room, shrunk by whole steps if needed.
    const CharacterSpriteSet& set = data_.characters();
    const int entry = character_();
    const int shown = frameShown();
    const IndexedImage plain = shown < 0 ? IndexedImage() : set.picture(entry, shown);
    const int room = 16 * scale;
    const int roomHeight = 24 * scale;
    if (!plain.hasPixels())
        return Surface(room, roomHeight);
    // The enlargement is at most 3 and keeps the picture inside the 48x72 room, e.g. a 32x32
    // picture gives min(3, 48/32, 72/32) = 1.
    const int grow = std::max(1, std::min({scale, room / plain.width, roomHeight / plain.height}));
    // Ceiling of size over room, so a 100-pixel-wide picture gives (100+47)/48 = 3, and a picture
    // that fits gives 1.
    const int shrink = std::max({1, (plain.width + room - 1) / room, (plain.height + roomHeight - 1) / roomHeight});
    const IndexedImage frame = animationFramePicture(set, entry, animation(), step_, grow);
    IndexedImage fitted;
    fitted.Create(frame.width / shrink, frame.height / shrink);
    fitted.palette = frame.palette;
    fitted.colorCount = frame.colorCount;
    // Nearest-pixel sampling: each fitted pixel takes every shrink'th pixel of the grown frame.
    for (int y = 0; y < fitted.height; ++y)
        for (int x = 0; x < fitted.width; ++x)
            fitted.setPixel(x, y, frame.pixel(x * shrink, y * shrink));
    Surface picture(fitted.width, fitted.height);
    fitted.Draw(picture, &backdrops_.smallBackdrop, picture.width, picture.height);
    return picture;
}
