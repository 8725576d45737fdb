#include "rom/characters/character_animation.h"

#include <cmath>

#include "rom/characters/character_sprite_set.h"

const std::vector<CharacterAnimation>& characterAnimations()
{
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
    };
    return animations;
}

const CharacterAnimation* findCharacterAnimation(const std::string& name)
{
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
    return normal;
}

int animationFrameCentiseconds(AnimationSpeed speed)
{
    return int(std::lround(animationFrameMilliseconds(speed) / 10));
}

IndexedImage animationFramePicture(const CharacterSpriteSet& set, int character, const CharacterAnimation& animation,
                                   int step, int scale)
{
    IndexedImage picture;
    if (character < 0 || character >= CharacterSpriteSet::characterCount || animation.frames.empty() || scale < 1)
        return picture;
    const int frameNumber = animation.frames[size_t(step) % animation.frames.size()];
    const IndexedImage& frame = set.characters[size_t(character)].frames[size_t(frameNumber)];
    if (!frame.hasPixels() || !picture.Create(frame.width * scale, frame.height * scale))
        return picture;
    const auto& colours = set.displayPalette(character);
    for (int i = 0; i < 16; ++i)
        picture.palette[size_t(i)] = colours[size_t(i)];
    picture.colorCount = 16;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int sourceX = animation.mirrored ? frame.width - 1 - x / scale : x / scale;
            picture.setPixel(x, y, frame.pixel(sourceX, y / scale) & 15);
        }
    }
    return picture;
}

std::vector<IndexedImage> animationPictures(const CharacterSpriteSet& set, int character,
                                            const CharacterAnimation& animation, int scale)
{
    std::vector<IndexedImage> pictures;
    for (size_t step = 0; step < animation.frames.size(); ++step)
        pictures.push_back(animationFramePicture(set, character, animation, int(step), scale));
    return pictures;
}
