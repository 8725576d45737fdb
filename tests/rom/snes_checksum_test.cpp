#include <gtest/gtest.h>

#include "rom/rom_image.h"
#include "rom/snes_checksum.h"

namespace {

constexpr size_t mebibyte = 1024 * 1024;

// An image whose every byte is `fill`, but a few set by hand, with or without a
// copier header.
RomImage imageOf(size_t gameSize, uint8_t fill, bool header)
{
    std::vector<uint8_t> bytes((header ? 512 : 0) + gameSize, fill);
    RomImage image(std::move(bytes), header);
    const uint8_t marks[] = {0x12, 0x34};
    image.writeAt(0x1000, marks, 2);              // in the first 2 MiB
    image.writeAt(uint32_t(gameSize - 2), marks, 2); // in the last MiB
    return image;
}

// Sums worked out by hand: every byte 1, but the two marks (0x12 + 0x34 = 0x46 in
// place of 2) near the start and the end, and the pair counted as 0x1FE.
TEST(SnesChecksum, FourAndThreeMebibytesAsTheConsoleCountsThem)
{
    struct Case {
        size_t gameSize;
        uint16_t expected;
    } cases[] = {
        // 4 MiB: 0x400000 ones, 2 x (0x46 - 2) for the marks, 0x1FE - 4 for the pair.
        {4 * mebibyte, uint16_t(0x400000 + 2 * 0x44 + 0x1FE - 4)},
        // 3 MiB: the first 2 MiB once (with one mark and the pair), the last MiB twice
        // (with the other mark).
        {3 * mebibyte, uint16_t(0x200000 + 0x44 + 0x1FE - 4 + 2 * (0x100000 + 0x44))},
    };
    for (const Case& c : cases) {
        for (bool header : {false, true}) {
            SCOPED_TRACE(std::to_string(c.gameSize) + (header ? " headered" : ""));
            RomImage image = imageOf(c.gameSize, 1, header);
            const std::optional<SnesChecksum> computed = computedChecksum(image);
            ASSERT_TRUE(computed);
            EXPECT_EQ(computed->checksum, c.expected);
            EXPECT_EQ(computed->complement, c.expected ^ 0xFFFF);
            EXPECT_FALSE(checksumAgrees(image));
            ASSERT_TRUE(writeChecksum(image));
            EXPECT_TRUE(checksumAgrees(image)) << "writing the pair keeps it right";
            EXPECT_EQ(storedChecksum(image), computed);
            const uint8_t changed = 9;
            image.writeAt(0x2000, &changed, 1);
            EXPECT_FALSE(checksumAgrees(image));
        }
    }
}

TEST(SnesChecksum, OtherSizesHaveNone)
{
    RomImage image = imageOf(2 * mebibyte, 0, false);
    EXPECT_FALSE(computedChecksum(image));
    EXPECT_FALSE(writeChecksum(image));
    EXPECT_FALSE(checksumAgrees(image));
}

} // namespace
