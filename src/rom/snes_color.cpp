/*
 * Converts between the game's colour words and RgbColor by shifting each five-bit channel by three
 * bits.
 */
#include "rom/snes_color.h"

RgbColor snesToRgb(uint8_t low, uint8_t high)
{
    const unsigned word = unsigned(low) | unsigned(high) << 8;
    return RgbColor(uint8_t((word & 0x1F) << 3), uint8_t(((word >> 5) & 0x1F) << 3),
                    uint8_t(((word >> 10) & 0x1F) << 3));
}

void snesWordsToRgb(const uint8_t* words, size_t count, RgbColor* colours)
{
    for (size_t i = 0; i < count; ++i)
        colours[i] = snesToRgb(words[2 * i], words[2 * i + 1]);
}

SnesWordBytes rgbToSnes(RgbColor colour)
{
    // Dropping the low three bits sends both 255 and 248 to 31.
    const unsigned word = unsigned(colour.red >> 3) | unsigned(colour.green >> 3) << 5 | unsigned(colour.blue >> 3) << 10;
    return SnesWordBytes{uint8_t(word & 0xFF), uint8_t(word >> 8)};
}
