#include "pages/entries/animation_player.h"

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
    step_ = steps == 0 ? 0 : (step_ + 1) % int(steps);
}

int AnimationPlayer::frameShown() const
{
    const std::vector<int> steps = animationSteps(data_.characters(), character_(), animation());
    return steps.empty() ? -1 : steps[size_t(step_) % steps.size()];
}

Surface AnimationPlayer::render() const
{
    const IndexedImage frame = animationFramePicture(data_.characters(), character_(), animation(), step_, scale);
    Surface shown(frame.width, frame.height);
    frame.Draw(shown, &backdrops_.smallBackdrop, shown.width, shown.height);
    return shown;
}
