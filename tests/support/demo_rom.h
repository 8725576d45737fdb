#pragma once

#include "image/rgb_color.h"
#include "support/sample_rom.h"

// A whole synthetic game image to try the editor on: drawn shapes instead of test
// patterns, so every page shows something a person can recognise and edit. Monsters
// and espers are creatures of a few body plans in both depths and both sizes, with
// palette swaps sharing one stored graphic; the 19 portraits are faces, the 22
// characters little figures in every frame, the 55 backgrounds landscapes at several
// times of day. Made by the same builders as the test ROMs, so the same loaders read it.
SampleRom makeDemoRom();

MonsterRomData demoMonsters();
PortraitRomData demoPortraits();
CharacterRomData demoCharacters();
BackgroundRomData demoBackgrounds();

// A colour from hue (degrees), saturation and value (0-1), rounded down to what the
// game's colour words hold, so it loads back unchanged.
RgbColor demoColour(double hue, double saturation, double value);
