/*
 * Puts the demo ROM together from its four section builders, and turns hue, saturation and value
 * into RGB colours. Each colour channel is cut to its top five bits, so any colour made here
 * survives a trip through the game's colour words unchanged.
 */
#include "support/demo_rom.h"

#include <algorithm>
#include <cmath>

SampleRom makeDemoRom()
{
    SampleRom rom;
    rom.monsters = demoMonsters();
    rom.portraits = demoPortraits();
    rom.characters = demoCharacters();
    rom.backgrounds = demoBackgrounds();
    return rom;
}

RgbColor demoColour(double hue, double saturation, double value)
{
    // Wraps any hue into [0, 360). For -30, fmod gives -30, and adding 360 gives 330. For 480 the
    // result is 120.
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    saturation = std::clamp(saturation, 0.0, 1.0);
    value = std::clamp(value, 0.0, 1.0);
    const double chroma = value * saturation;
    // x is the middle channel for the hue's sector. For hue 90: 90/60 = 1.5, |1.5 - 1| = 0.5, so x
    // = chroma * 0.5.
    const double x = chroma * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    // Since hue is below 360, the sector is 0 to 5, and default handles sector 5 (magenta to red).
    switch (int(hue / 60.0) % 6) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
    }
    const double m = value - chroma;
    // Keeps the top five bits. Value 0.35 gives 89.25, rounded to 89 (0x59), masked to 88. Value
    // 0.5 gives 127.5, rounded to 128, which stays 128.
    const auto channel = [m](double c) { return uint8_t(int(std::lround((c + m) * 255.0)) & 0xF8); };
    return RgbColor(channel(r), channel(g), channel(b));
}
