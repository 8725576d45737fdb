/*
 * Tests the 8x8 planar tile codec at 16 and 8 colours, which use four and three bit planes. A tile
 * in memory is 64 bytes, one index per pixel in row-major order. One-pixel cases fix exactly where
 * each bit of an index lands in the planar bytes. Further tests cover decoding all-ones data,
 * dropping index bits the depth cannot hold, round trips of every index, encoding a tile that
 * hangs over an image edge, in-place mirroring and the blank-tile check.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "image/indexed_image.h"
#include "rom/tile_codec.h"

namespace {

using Tile = std::array<uint8_t, 64>;

// One lit pixel per case: where its bits land in the planar bytes pins down the plane
// order, the row interleave and the bit order at both depths.
struct PlanarCase {
    const char* name;
    int colours;
    int x, y;
    uint8_t index;
    std::vector<std::pair<int, uint8_t>> setBytes; // byte position, value
};

class PlanarLayout : public testing::TestWithParam<PlanarCase> {};

TEST_P(PlanarLayout, EncodesAndDecodesOnePixel)
{
    const PlanarCase& c = GetParam();
    // Every planar byte not listed in setBytes must be zero.
    std::vector<uint8_t> expected(size_t(tileBytes(c.colours)), 0);
    for (const auto& [position, value] : c.setBytes)
        expected[size_t(position)] = value;

    Tile tile{};
    tile[size_t(c.y * 8 + c.x)] = c.index;
    // The 0xEE fill makes any byte the encoder leaves unwritten show up as a mismatch.
    std::vector<uint8_t> planar(expected.size(), 0xEE);
    encodeTilePixels(tile.data(), planar.data(), c.colours);
    EXPECT_EQ(planar, expected);

    Tile decoded;
    // Same idea for decoding: each of the 64 pixels must be overwritten, including the zero ones.
    decoded.fill(0xEE);
    decodeTile(expected.data(), decoded.data(), c.colours);
    EXPECT_EQ(decoded, tile);
}

// The cases imply this layout: row y's planes 0 and 1 sit at bytes 2y and 2y+1, with x = 0 in bit
// 7. At 16 colours planes 2 and 3 sit at 16+2y and 17+2y; at 8 colours plane 2 sits at 16+y.
// Worked example for row3_plane2_4bpp: index 4 sets only plane 2, row 3 gives byte 22, and x = 2
// gives bit 5, so the byte is 0x20.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanarLayout,
    testing::Values(PlanarCase{"left_pixel_plane0", 16, 0, 0, 1, {{0, 0x80}}},
                    PlanarCase{"right_pixel_plane1", 16, 7, 0, 2, {{1, 0x01}}},
                    PlanarCase{"row3_plane2_4bpp", 16, 2, 3, 4, {{16 + 6, 0x20}}},
                    PlanarCase{"row3_plane3_4bpp", 16, 2, 3, 8, {{17 + 6, 0x20}}},
                    PlanarCase{"row7_all_planes", 16, 4, 7, 15, {{14, 0x08}, {15, 0x08}, {30, 0x08}, {31, 0x08}}},
                    PlanarCase{"row3_plane2_3bpp", 8, 2, 3, 4, {{16 + 3, 0x20}}},
                    PlanarCase{"row7_all_planes_3bpp", 8, 0, 7, 7, {{14, 0x80}, {15, 0x80}, {23, 0x80}}}),
    [](const auto& info) { return std::string(info.param.name); });

// With every plane bit set, each pixel decodes to the highest index the depth has: 15 with four
// planes, 7 with three.
TEST(TileCodec, AllOnesDecodeToTheDepthsHighestIndex)
{
    const std::vector<uint8_t> ones(32, 0xFF);
    Tile decoded;
    decodeTile(ones.data(), decoded.data(), 16);
    for (uint8_t v : decoded)
        EXPECT_EQ(v, 15);
    decodeTile(ones.data(), decoded.data(), 8);
    for (uint8_t v : decoded)
        EXPECT_EQ(v, 7);
}

TEST(TileCodec, EncodingDropsBitsAboveTheDepth)
{
    Tile tile{};
    tile[0] = 0x1F; // bit 4 never fits; bit 3 only at 16 colours
    std::vector<uint8_t> planar(32);
    // At 8 colours only the low three bits of 0x1F survive, so the pixel comes back as 7.
    encodeTilePixels(tile.data(), planar.data(), 8);
    Tile decoded;
    decodeTile(planar.data(), decoded.data(), 8);
    EXPECT_EQ(decoded[0], 7);
    encodeTilePixels(tile.data(), planar.data(), 16);
    decodeTile(planar.data(), decoded.data(), 16);
    EXPECT_EQ(decoded[0], 15);
}

TEST(TileCodec, RoundTripsEveryIndexAtBothDepths)
{
    for (int colours : {8, 16}) {
        Tile tile;
        for (size_t i = 0; i < 64; ++i)
            tile[i] = uint8_t((i * 7 + i / 8) % size_t(colours));
        std::vector<uint8_t> planar(32);
        encodeTilePixels(tile.data(), planar.data(), colours);
        Tile decoded;
        decodeTile(planar.data(), decoded.data(), colours);
        EXPECT_EQ(decoded, tile) << colours << " colours";
    }
}

TEST(TileCodec, ATileOverTheImageEdgeEncodesMissingPixelsAsZero)
{
    IndexedImage image;
    ASSERT_TRUE(image.Create(12, 10));
    std::fill(image.pixels.begin(), image.pixels.end(), 5);
    std::vector<uint8_t> planar(32);
    // The tile at (1, 1) covers pixels 8-15 in both directions. The 12x10 image holds only columns
    // 8-11 and rows 8-9 of it, which is why the test expects x < 4 and y < 2 to be 5 and
    // everything else 0.
    encodeTile(image, 1, 1, planar.data(), 16);
    Tile decoded;
    decodeTile(planar.data(), decoded.data(), 16);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(decoded[size_t(y * 8 + x)], (x < 4 && y < 2) ? 5 : 0) << x << "," << y;
}

TEST(TileCodec, MirrorsInPlace)
{
    Tile tile;
    // Giving each pixel its own index 0-63 means any pixel moved to the wrong place shows.
    std::iota(tile.begin(), tile.end(), uint8_t(0));
    Tile horizontal = tile;
    mirrorTileHorizontal(horizontal.data());
    Tile vertical = tile;
    mirrorTileVertical(vertical.data());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(horizontal[size_t(y * 8 + x)], tile[size_t(y * 8 + 7 - x)]);
            EXPECT_EQ(vertical[size_t(y * 8 + x)], tile[size_t((7 - y) * 8 + x)]);
        }
    }
}

TEST(TileCodec, ATileIsBlankOnlyWhenEveryIndexIsZero)
{
    // A tile in a larger buffer, so a check that reads past it or stops short shows.
    std::array<uint8_t, 3 * 64> buffer{};
    uint8_t* tile = buffer.data() + 64;
    EXPECT_TRUE(tileIsBlank(tile));
    // These set the bytes just before and just after the tile.
    buffer[63] = 1;
    buffer[128] = 1;
    EXPECT_TRUE(tileIsBlank(tile)) << "the bytes around the tile are not its own";
    for (int at : {0, 7, 8, 31, 56, 63}) {
        // Index 0x80 checks that the test does not look only at the low bits of an index.
        for (uint8_t index : {uint8_t(1), uint8_t(0x80)}) {
            tile[at] = index;
            EXPECT_FALSE(tileIsBlank(tile)) << "index " << int(index) << " at " << at;
            tile[at] = 0;
        }
    }
}

} // namespace
