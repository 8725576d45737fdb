/*
 * Converts 8-bit channels to the game's 5-bit steps and back, packs and unpacks its 16-bit colour
 * words, and snaps palettes onto colours the game can show.
 */
#include "image/game_colour.h"

#include <algorithm>
#include <cmath>

uint8_t gameStepOf(uint8_t channel)
{
    return uint8_t(channel >> 3);
}

uint8_t nearestShownStep(double value)
{
    // Steps are 8 apart: the nearest is value / 8 rounded, a half rounded down.
    const double steps = std::ceil(value / 8.0 - 0.5);
    // Example: 12 lies halfway between 8 and 16 and gives ceil(1.0) = 1, shown as 8. A value of
    // 255 gives 32, clamped to 31 and shown as 248.
    return uint8_t(std::clamp(int(steps), 0, 31) << 3);
}

RgbColor nearestGameColour(RgbColor colour)
{
    return RgbColor(uint8_t(gameStepOf(colour.red) << 3), uint8_t(gameStepOf(colour.green) << 3),
                    uint8_t(gameStepOf(colour.blue) << 3));
}

RgbColor colourOfGameWord(uint16_t word)
{
    return RgbColor(uint8_t((word & 0x1F) << 3), uint8_t(((word >> 5) & 0x1F) << 3), uint8_t(((word >> 10) & 0x1F) << 3));
}

uint16_t gameWordOf(RgbColor colour)
{
    return uint16_t(gameStepOf(colour.red) | gameStepOf(colour.green) << 5 | gameStepOf(colour.blue) << 10);
}

void putOnGameColours(IndexedImage& picture)
{
    for (int i = 0; i < picture.colorCount; ++i)
        picture.palette[size_t(i)] = nearestGameColour(picture.palette[size_t(i)]);
}
