/*
 * Tests the conversion between SNES 15-bit colour words and RGB. Each five-bit channel, red in the
 * lowest bits, becomes its value times 8 in RGB, and going back drops the low three bits of each
 * RGB channel. Bit 15 of a word is ignored on the way in and always written clear on the way out.
 * Parameterised cases pin single channels and rounding, an exhaustive loop checks every word with
 * bit 15 clear, and the last test checks that a run of words fills only its own count of colours.
 */
#include <gtest/gtest.h>

#include <array>

#include "rom/snes_color.h"

namespace {

struct ColourCase {
    uint16_t word;
    RgbColor rgb;
};

class SnesToRgb : public testing::TestWithParam<ColourCase> {};

TEST_P(SnesToRgb, ShiftsEachChannelWithoutRounding)
{
    const ColourCase& c = GetParam();
    // The word is passed as two bytes, low byte first, which is the order snesToRgb takes them in.
    EXPECT_EQ(snesToRgb(uint8_t(c.word & 0xFF), uint8_t(c.word >> 8)), c.rgb);
}

INSTANTIATE_TEST_SUITE_P(Words, SnesToRgb,
                         testing::Values(ColourCase{0x7FFF, RgbColor(248, 248, 248)},
                                         ColourCase{0xFFFF, RgbColor(248, 248, 248)}, // bit 15 ignored
                                         ColourCase{0x001F, RgbColor(248, 0, 0)},
                                         ColourCase{0x03E0, RgbColor(0, 248, 0)},
                                         ColourCase{0x7C00, RgbColor(0, 0, 248)},
                                         ColourCase{0x0421, RgbColor(8, 8, 8)},
                                         ColourCase{0x0000, RgbColor(0, 0, 0)}));

struct RgbCase {
    RgbColor rgb;
    uint8_t low;
    uint8_t high;
};

class RgbToSnes : public testing::TestWithParam<RgbCase> {};

TEST_P(RgbToSnes, DropsTheRemainderAndKeepsBit15Clear)
{
    const RgbCase& c = GetParam();
    const SnesWordBytes word = rgbToSnes(c.rgb);
    EXPECT_EQ(word.low, c.low);
    EXPECT_EQ(word.high, c.high);
}

// Worked example for the last case: 15 >> 3 = 1, 255 >> 3 = 31, 128 >> 3 = 16, giving 1 | 31 << 5
// | 16 << 10 = 0x43E1, so low 0xE1 and high 0x43.
INSTANTIATE_TEST_SUITE_P(Colours, RgbToSnes,
                         testing::Values(RgbCase{RgbColor(255, 255, 255), 0xFF, 0x7F},
                                         RgbCase{RgbColor(7, 7, 7), 0x00, 0x00},
                                         RgbCase{RgbColor(8, 0, 0), 0x01, 0x00},
                                         RgbCase{RgbColor(0, 8, 0), 0x20, 0x00},
                                         RgbCase{RgbColor(0, 0, 8), 0x00, 0x04},
                                         RgbCase{RgbColor(15, 255, 128), 0xE1, 0x43}));

TEST(SnesColour, EveryWordWithBit15ClearSurvivesTheRoundTrip)
{
    // All 0x8000 words with bit 15 clear; ASSERT stops at the first mismatch rather than reporting
    // thousands of them.
    for (unsigned word = 0; word < 0x8000; ++word) {
        const SnesWordBytes back = rgbToSnes(snesToRgb(uint8_t(word & 0xFF), uint8_t(word >> 8)));
        ASSERT_EQ(unsigned(back.low) | unsigned(back.high) << 8, word);
    }
}

} // namespace

TEST(SnesColour, AWordRunFillsExactlyItsCountOfColoursInOrder)
{
    // The words of the table above, low byte first, behind a colour the run must not touch.
    const uint8_t words[] = {0xFF, 0x7F, 0xFF, 0xFF, 0x1F, 0x00, 0xE0, 0x03, 0x00, 0x7C, 0x21, 0x04};
    const RgbColor untouched(1, 2, 3);
    std::array<RgbColor, 7> colours;
    colours.fill(untouched);
    // Six words come from the twelve bytes, written into a seven-slot array, so the seventh slot
    // shows any write past the count.
    snesWordsToRgb(words, 6, colours.data());
    const RgbColor expected[] = {RgbColor(248, 248, 248), RgbColor(248, 248, 248), RgbColor(248, 0, 0),
                                 RgbColor(0, 248, 0),     RgbColor(0, 0, 248),     RgbColor(8, 8, 8)};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(colours[i], expected[i]) << "colour " << i;
    EXPECT_EQ(colours[6], untouched);
}
