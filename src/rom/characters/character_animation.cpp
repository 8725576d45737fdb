/*
 * Plays a character's field animations from the sprite set. A fixed table lists the named
 * animations and the poses each one steps through. animationSteps turns those poses into picture
 * numbers of one entry, and animationFramePicture renders one step, scaled and mirrored when the
 * animation asks, in the colours the entry is drawn with. animationPictures renders every step in
 * turn, and the speed functions give the delay between steps in milliseconds or in GIF
 * centiseconds.
 */
#include "rom/characters/character_animation.h"

#include <cmath>

#include "rom/characters/character_sprite_set.h"

const std::vector<CharacterAnimation>& characterAnimations()
{
    // Built on the first call and kept for the rest of the run, so the pointers
    // findCharacterAnimation returns stay valid. Walk right reuses walk left's poses with mirrored
    // set.
    static const std::vector<CharacterAnimation> animations = {
        {"Walk down", "walk-down", {1, 2, 1, 0}},
        {"Walk up", "walk-up", {4, 5, 4, 3}},
        {"Walk left", "walk-left", {7, 8, 7, 6}},
        {"Walk right", "walk-right", {7, 8, 7, 6}, true},
        {"Kneeling", "kneeling", {9}},
        {"Attack", "attack", {10}},
        {"Hit", "hit", {11}},
        {"Battle stance", "battle-stance", {12}},
        {"Battle walk", "battle-walk", {13}},
        {"Arms raised", "arms-raised", {14, 15}},
        {"Casting", "casting", {16, 17}},
        {"Dead", "dead", {18}},
        {"Object frames", "object-frames", {50, 51, 52, 53}},
    };
    return animations;
}

const CharacterAnimation* findCharacterAnimation(const std::string& name)
{
    // Matches the command-line name, not the title, by a linear search; the first match wins.
    for (const CharacterAnimation& animation : characterAnimations())
        if (name == animation.name)
            return &animation;
    return nullptr;
}

std::string characterAnimationNames()
{
    std::string names;
    for (const CharacterAnimation& animation : characterAnimations())
        names += (names.empty() ? "" : ", ") + std::string(animation.name);
    return names;
}

double animationFrameMilliseconds(AnimationSpeed speed)
{
    const double normal = 8 * 1000.0 / 60; // 8 game frames at 60 Hz: about 133 ms
    switch (speed) {
    case AnimationSpeed::Slow: return normal * 2;
    case AnimationSpeed::Normal: return normal;
    case AnimationSpeed::Fast: return normal / 2;
    }
    // Reached only for a value outside the three enumerators.
    return normal;
}

int animationFrameCentiseconds(AnimationSpeed speed)
{
    // Normal 133.33 ms becomes 13.33 and rounds to 13; Slow 266.67 ms rounds to 27; Fast 66.67 ms
    // rounds to 7.
    return int(std::lround(animationFrameMilliseconds(speed) / 10));
}

namespace {

// The pictures of the entry that show these poses, skipping poses it does not show.
std::vector<int> picturesShowing(const CharacterSpriteSet& set, int entry, const std::vector<int>& poses)
{
    std::vector<int> pictures;
    const auto& shown = set.sprites[size_t(entry)].pictures;
    // Poses form the outer loop, so the steps follow the animation's pose order. A pose shown by
    // several pictures adds each of them, and a pose the animation repeats (the middle walk frame)
    // adds its pictures again.
    for (int pose : poses)
        for (size_t p = 0; p < shown.size(); ++p)
            if (shown[p].pose == pose)
                pictures.push_back(int(p));
    return pictures;
}

} // namespace

std::vector<int> animationSteps(const CharacterSpriteSet& set, int entry, const CharacterAnimation& animation)
{
    if (!CharacterSpriteSet::validEntry(entry))
        return {};
    std::vector<int> steps = picturesShowing(set, entry, animation.frames);
    // With both fallbacks, steps are empty only for an invalid entry or for an entry with no
    // pictures.
    if (steps.empty())
        steps = picturesShowing(set, entry, findCharacterAnimation("object-frames")->frames);
    if (steps.empty())
        for (int p = 0; p < set.pictureCount(entry); ++p)
            steps.push_back(p);
    return steps;
}

IndexedImage animationFramePicture(const CharacterSpriteSet& set, int entry, const CharacterAnimation& animation,
                                   int step, int scale)
{
    IndexedImage picture;
    const std::vector<int> steps = animationSteps(set, entry, animation);
    if (steps.empty() || scale < 1 || step < 0)
        return picture;
    // The step wraps around the step count, so a caller may pass an ever-growing counter: with
    // four steps, step 6 shows steps[2].
    const IndexedImage frame = set.picture(entry, steps[size_t(step) % steps.size()]);
    // A blank frame, or a failed Create, returns the empty picture.
    if (!frame.hasPixels() || !picture.Create(frame.width * scale, frame.height * scale))
        return picture;
    const auto& colours = set.displayPalette(entry);
    for (int i = 0; i < 16; ++i)
        picture.palette[size_t(i)] = colours[size_t(i)];
    picture.colorCount = 16;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Each output pixel maps back to its source pixel by integer division. Mirroring reads
            // the column from the right: with width 16 and scale 2, x = 0 reads source column 15.
            const int sourceX = animation.mirrored ? frame.width - 1 - x / scale : x / scale;
            // The & 15 keeps every index inside the 16 colours copied above.
            picture.setPixel(x, y, frame.pixel(sourceX, y / scale) & 15);
        }
    }
    return picture;
}

std::vector<IndexedImage> animationPictures(const CharacterSpriteSet& set, int entry,
                                            const CharacterAnimation& animation, int scale)
{
    std::vector<IndexedImage> pictures;
    // Only the count is used here; animationFramePicture works out the steps again for each
    // picture.
    const size_t steps = animationSteps(set, entry, animation).size();
    for (size_t step = 0; step < steps; ++step)
        pictures.push_back(animationFramePicture(set, entry, animation, int(step), scale));
    return pictures;
}
