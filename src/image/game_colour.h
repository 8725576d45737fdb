#pragma once

#include <cstdint>

#include "image/indexed_image.h"
#include "image/rgb_color.h"

// The game stores a colour as a 16-bit word of three 5-bit channels: bits 0-4 red,
// 5-9 green, 10-14 blue (bit 15 unused), little-endian in the ROM. The program shows
// step s of a channel as s x 8, so colours taken from the game are multiples of 8.
//
// The nearest step to an 8-bit channel value v is v / 8, the remainder dropped: step s
// stands for the eight values 8s .. 8s + 7, the values whose top five bits are s. This
// is the conversion the ROM writers use, so a colour gives the same game colour
// whether it comes in a picture or a palette file, and it gives back the step exactly
// for every common way of writing a 5-bit channel as 8 bits: s x 8 (this program),
// s x 8 + s / 4 (the bits repeated) and s x 255 / 31 rounded (scaled to 255).
uint8_t gameStepOf(uint8_t channel);

// The step whose shown value s x 8 is nearest to an 8-bit channel value or to a
// mean of such values (of two as near, the lower), as its shown value: what a colour
// chosen to look like `value` is written as, so that it is the same 8-bit value in
// the editor, in every file the program writes and after a save.
uint8_t nearestShownStep(double value);

// The colour as the game can show it: every channel at its step x 8.
RgbColor nearestGameColour(RgbColor colour);

// The colour of a game word (bit 15 ignored), and the word of a colour.
RgbColor colourOfGameWord(uint16_t word);
uint16_t gameWordOf(RgbColor colour);

// Every colour of the picture's palette (up to colorCount) as the game stores and shows
// it, so that what the editor holds, shows and exports is what a save writes.
void putOnGameColours(IndexedImage& picture);
