#include "image/game_colour.h"

#include <algorithm>
#include <cstdlib>

uint8_t gameStepOf(uint8_t channel)
{
    return uint8_t(channel >> 3);
}

uint8_t widenedStep(uint8_t step)
{
    return uint8_t(step << 3 | step >> 2);
}

uint8_t nearestWidenedStep(uint8_t channel)
{
    // The nearest is the value's own step or a neighbour; ascending, so a tie keeps
    // the lower.
    const int step = channel >> 3;
    int nearest = std::max(step - 1, 0);
    for (int candidate = nearest + 1; candidate <= std::min(step + 1, 31); ++candidate) {
        if (std::abs(channel - widenedStep(uint8_t(candidate))) < std::abs(channel - widenedStep(uint8_t(nearest))))
            nearest = candidate;
    }
    return widenedStep(uint8_t(nearest));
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
