#pragma once

#include <string>
#include <vector>

#include "image/indexed_image.h"

class CharacterSpriteSet;

// The field animations of a character, as the game plays them (public ROM
// documentation): the walk cycles step through three frames and back, the right walk
// is the left one mirrored (the game flips the sprite), and the poses are single
// frames or pairs the game alternates. Frame numbers are poses of the pose table (for
// the 22 characters, the sheet's frames 0-39).
struct CharacterAnimation {
    const char* title;   // as the editor lists it: "Walk down"
    const char* name;    // on the command line: "walk-down"
    std::vector<int> frames;
    bool mirrored = false;
};

const std::vector<CharacterAnimation>& characterAnimations();
// The pictures of an entry of the Characters page an animation steps through: the
// pictures showing its poses, in its order. An entry that shows none of them plays
// its own: the animated objects' frames (poses 50-53) where it has them, else every
// picture in turn.
std::vector<int> animationSteps(const CharacterSpriteSet& set, int entry, const CharacterAnimation& animation);
// The animation a command-line name names, or nullptr.
const CharacterAnimation* findCharacterAnimation(const std::string& name);
// "walk-down, walk-up, ..." for messages.
std::string characterAnimationNames();

// The game shows a new frame every 8 of its 60 frames a second; Slow is half that
// pace and Fast double.
enum class AnimationSpeed { Slow, Normal, Fast };
double animationFrameMilliseconds(AnimationSpeed speed);
// The same pace as a GIF's delay, in hundredths of a second (rounded).
int animationFrameCentiseconds(AnimationSpeed speed);

// One step's picture (see animationSteps): the picture as the sheet holds it (mirrored left to right when
// the animation says so), each pixel a scale x scale block, with the colours the
// character is drawn with; colour 0 is the transparent one.
IndexedImage animationFramePicture(const CharacterSpriteSet& set, int entry, const CharacterAnimation& animation,
                                   int step, int scale);
std::vector<IndexedImage> animationPictures(const CharacterSpriteSet& set, int entry,
                                            const CharacterAnimation& animation, int scale);
