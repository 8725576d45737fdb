/*
 * Checks how copier headers are recognised and how RomImage maps ROM offsets onto the bytes of a
 * file. Detection looks for one marker byte at two places, and it looks at the headered place
 * first. RomImage reads and writes at ROM offsets, which are shifted past a 512-byte header when
 * there is one. It refuses any write that would leave the file, and a static counter can make one
 * chosen write fail.
 */
#include <gtest/gtest.h>

#include "rom/rom_image.h"

namespace {

// Where a file of 0x400 zero bytes gets the marker, and which detection that must give.
struct HeaderCase {
    const char* name;
    bool markerAt0x20;
    bool markerAt0x220;
    CopierHeader expected;
};

class CopierHeaderDetection : public testing::TestWithParam<HeaderCase> {};

TEST_P(CopierHeaderDetection, LooksAtTheHeaderedPlacementFirst)
{
    const HeaderCase& c = GetParam();
    std::vector<uint8_t> file(0x400, 0);
    if (c.markerAt0x20)
        file[0x20] = 0xA2;
    if (c.markerAt0x220)
        file[0x220] = 0xA2;
    // With the marker at both places the headered placement at 0x220 wins, because it is looked at
    // first.
    EXPECT_EQ(detectCopierHeader(file), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CopierHeaderDetection,
                         testing::Values(HeaderCase{"both", true, true, CopierHeader::Headered},
                                         HeaderCase{"headered", false, true, CopierHeader::Headered},
                                         HeaderCase{"unheadered", true, false, CopierHeader::Unheadered},
                                         HeaderCase{"neither", false, false, CopierHeader::Unrecognised}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CopierHeaderDetection, TinyFilesAreUnrecognised)
{
    EXPECT_EQ(detectCopierHeader({0xA2}), CopierHeader::Unrecognised);
    EXPECT_EQ(detectCopierHeader({}), CopierHeader::Unrecognised);
    std::vector<uint8_t> endsOnTheMarker(0x21, 0);
    endsOnTheMarker[0x20] = 0xA2;
    // A file of 0x21 bytes just reaches offset 0x20, and that is enough to find the marker there.
    EXPECT_EQ(detectCopierHeader(endsOnTheMarker), CopierHeader::Unheadered);
}

TEST(RomImage, ReadsTellHowManyBytesLayInsideAndWritesLandAtTheMappedOffset)
{
    std::vector<uint8_t> file(600);
    for (size_t i = 0; i < file.size(); ++i)
        file[i] = uint8_t(i);
    // Headered and 600 bytes long: the ROM starts at file offset 512 and holds 88 bytes, while
    // size() reports the whole 600.
    RomImage rom(file, true);
    EXPECT_EQ(rom.size(), 600);
    uint8_t buffer[200] = {};
    EXPECT_EQ(rom.readAt(0, buffer, 50), 50u);
    EXPECT_EQ(buffer[0], uint8_t(512 & 0xFF));
    // readAt returns the count it copied: from offset 80 only 88 − 80 = 8 bytes remain, and an
    // offset far past the end copies nothing instead of wrapping round.
    EXPECT_EQ(rom.readAt(80, buffer, 50), 8u) << "only 8 bytes lie past ROM offset 80";
    EXPECT_EQ(rom.readAt(0xFFFFFFFFu, buffer, 50), 0u);
    EXPECT_FALSE(rom.readExact(80, buffer, 50));
    EXPECT_TRUE(rom.holds(0, 88));
    EXPECT_FALSE(rom.holds(0, 89));
    EXPECT_FALSE(rom.holds(0xFFFFFFFFu, 1));

    const uint8_t patch[2] = {0xAB, 0xCD};
    EXPECT_TRUE(rom.writeAt(10, patch, 2));
    std::vector<uint8_t> expected = file;
    // ROM offset 10 lands at file offset 512 + 10 = 522.
    expected[522] = 0xAB;
    expected[523] = 0xCD;
    EXPECT_EQ(rom.fileBytes(), expected);
}

TEST(RomImage, AWriteThatWouldLeaveTheFileWritesNothing)
{
    RomImage rom(std::vector<uint8_t>(600, 7), false);
    const std::vector<uint8_t> before = rom.fileBytes();
    const uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_FALSE(rom.writeAt(598, bytes, 4)) << "two of the four bytes lie past the end";
    EXPECT_FALSE(rom.writeAt(0xFFFFFFFFu, bytes, 4));
    EXPECT_EQ(rom.fileBytes(), before) << "neither written in part nor grown";
    // Bytes 596 to 599 fit exactly, and a write that fits never grows the file.
    EXPECT_TRUE(rom.writeAt(596, bytes, 4));
    EXPECT_EQ(rom.size(), 600);
}

TEST(RomImage, AnInjectedFailureStrikesTheNthWriteOnce)
{
    RomImage rom(std::vector<uint8_t>(16, 0), false);
    const uint8_t one = 1;
    // The counter names the nth write from now: write 1 goes through, write 2 fails without
    // touching the file, then the counter drops to 0 and write 3 succeeds again.
    RomImage::injectedFailingWrite = 2;
    EXPECT_TRUE(rom.writeAt(0, &one, 1));
    EXPECT_FALSE(rom.writeAt(1, &one, 1));
    EXPECT_EQ(rom.fileBytes()[1], 0);
    EXPECT_TRUE(rom.writeAt(1, &one, 1));
    EXPECT_EQ(RomImage::injectedFailingWrite, 0);
}

} // namespace
