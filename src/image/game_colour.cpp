#include "image/game_colour.h"

uint8_t gameStepOf(uint8_t channel)
{
    return uint8_t(channel >> 3);
}

uint8_t widenedStep(uint8_t step)
{
    return uint8_t(step << 3 | step >> 2);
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
