/*
 * Checks the character animation table (names, frame lists, which one is mirrored, and the
 * per-frame timing at each speed), then checks the pictures and GIF built from a loaded sprite
 * set. A fixture loads the set from synthetic character data placed into a ROM builder.
 * animationFramePicture enlarges one frame of an animation by a whole-pixel scale, and mirrors it
 * when the animation says so. animationPictures produces every frame of an animation.
 * encodeAnimatedGif turns those frames into a GIF, which is read back from memory with giflib.
 */
#include <gtest/gtest.h>

#include <gif_lib.h>

#include "image/gif_animation.h"
#include "rom/characters/character_animation.h"
#include "rom/characters/character_sprite_set.h"
#include "support/character_rom_data.h"
#include "support/rom_builder.h"

namespace {

// Every test here uses the set loaded from seed 7's data out of an unheadered image; a failed load
// stops the test before any picture is read.
class CharacterAnimationTest : public testing::Test {
protected:
    void SetUp() override
    {
        CharacterRomData content = CharacterRomData::make(7);
        RomBuilder rom;
        content.placeInto(rom);
        ASSERT_TRUE(set.load(rom.image(false)));
    }
    CharacterSpriteSet set;
};

// The size check fails if the table gains a name not listed here. walk-right uses walk-left's
// frames and differs only in the mirrored flag. Normal speed is about 133.3 ms a frame, stored as
// 13 centiseconds.
TEST(CharacterAnimations, AreTheGamesCyclesAndPoses)
{
    const struct {
        const char* name;
        std::vector<int> frames;
        bool mirrored;
    } expected[] = {
        {"walk-down", {1, 2, 1, 0}, false}, {"walk-up", {4, 5, 4, 3}, false},   {"walk-left", {7, 8, 7, 6}, false},
        {"walk-right", {7, 8, 7, 6}, true}, {"kneeling", {9}, false},           {"attack", {10}, false},
        {"hit", {11}, false},               {"battle-stance", {12}, false},     {"battle-walk", {13}, false},
        {"arms-raised", {14, 15}, false},   {"casting", {16, 17}, false},       {"dead", {18}, false},
        {"object-frames", {50, 51, 52, 53}, false},
    };
    ASSERT_EQ(characterAnimations().size(), std::size(expected));
    for (const auto& e : expected) {
        const CharacterAnimation* animation = findCharacterAnimation(e.name);
        ASSERT_NE(animation, nullptr) << e.name;
        EXPECT_EQ(animation->frames, e.frames) << e.name;
        EXPECT_EQ(animation->mirrored, e.mirrored) << e.name;
    }
    EXPECT_EQ(findCharacterAnimation("moonwalk"), nullptr);
    EXPECT_NEAR(animationFrameMilliseconds(AnimationSpeed::Normal), 133.3, 0.1);
    EXPECT_EQ(animationFrameCentiseconds(AnimationSpeed::Slow), 27);
    EXPECT_EQ(animationFrameCentiseconds(AnimationSpeed::Normal), 13);
    EXPECT_EQ(animationFrameCentiseconds(AnimationSpeed::Fast), 7);
}

TEST_F(CharacterAnimationTest, TheRightWalkIsTheLeftWalkMirroredAndScaled)
{
    const CharacterAnimation& left = *findCharacterAnimation("walk-left");
    const CharacterAnimation& right = *findCharacterAnimation("walk-right");
    // At scale 3 a 16x24 frame becomes 48x72, and output pixel (x, y) comes from frame pixel (x/3,
    // y/3). The mirrored walk reads column 15 - x/3, so x = 0..2 shows column 15.
    for (int step = 0; step < 4; ++step) {
        const IndexedImage frame = set.picture(3, left.frames[size_t(step)]);
        const IndexedImage leftPicture = animationFramePicture(set, 3, left, step, 3);
        const IndexedImage rightPicture = animationFramePicture(set, 3, right, step, 3);
        ASSERT_EQ(leftPicture.width, 48);
        ASSERT_EQ(leftPicture.height, 72);
        for (int y = 0; y < 72; ++y) {
            for (int x = 0; x < 48; ++x) {
                ASSERT_EQ(leftPicture.pixel(x, y), frame.pixel(x / 3, y / 3)) << step << " " << x << "," << y;
                ASSERT_EQ(rightPicture.pixel(x, y), frame.pixel(15 - x / 3, y / 3)) << step << " " << x << "," << y;
            }
        }
        // The scaled picture carries the character's display palette, not the stored one.
        EXPECT_EQ(leftPicture.palette[5], set.displayPalette(3)[5]);
    }
}

// Reads the GIF back with the library: its frames, their delay and disposal, the loop
// extension and the transparent colour.
TEST_F(CharacterAnimationTest, TheGifLoopsWithOneDelayAndColourZeroTransparent)
{
    const CharacterAnimation& walk = *findCharacterAnimation("walk-down");
    // Scale 2 makes each of walk-down's four frames 32x48, which is the GIF screen size checked
    // below.
    const std::vector<IndexedImage> pictures = animationPictures(set, 2, walk, 2);
    const std::vector<uint8_t> gif = encodeAnimatedGif(pictures, 13);
    ASSERT_FALSE(gif.empty());

    // giflib pulls bytes through the read callback. Source tracks how far into the buffer it has
    // read; near the end the callback copies fewer than the requested length and returns that
    // count.
    struct Source {
        const std::vector<uint8_t>* bytes;
        size_t at = 0;
    } source{&gif};
    int error = 0;
    GifFileType* file = DGifOpen(
        &source,
        [](GifFileType* g, GifByteType* out, int length) {
            auto* s = static_cast<Source*>(g->UserData);
            const int count = int(std::min<size_t>(size_t(length), s->bytes->size() - s->at));
            std::copy_n(s->bytes->begin() + ptrdiff_t(s->at), count, out);
            s->at += size_t(count);
            return count;
        },
        &error);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(DGifSlurp(file), GIF_OK);
    EXPECT_EQ(file->SWidth, 32);
    EXPECT_EQ(file->SHeight, 48);
    ASSERT_EQ(file->ImageCount, 4);
    // The loop extension comes before the first image, which keeps it among its own.
    bool loops = false;
    const SavedImage& first = file->SavedImages[0];
    // The loop stops one block early because the loop-count sub-block follows the application
    // block. Its bytes 1, 0, 0 are sub-block id 1 and a little-endian repeat count of 0, which
    // means loop for ever.
    for (int e = 0; e + 1 < first.ExtensionBlockCount; ++e) {
        const ExtensionBlock& block = first.ExtensionBlocks[e];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0") {
            const ExtensionBlock& count = first.ExtensionBlocks[e + 1];
            loops = count.ByteCount == 3 && count.Bytes[0] == 1 && count.Bytes[1] == 0 && count.Bytes[2] == 0;
        }
    }
    EXPECT_TRUE(loops) << "loops for ever";
    for (int i = 0; i < file->ImageCount; ++i) {
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(file, i, &control), GIF_OK);
        EXPECT_EQ(control.DelayTime, 13);
        EXPECT_EQ(control.TransparentColor, 0);
        EXPECT_EQ(control.DisposalMode, DISPOSE_BACKGROUND) << "each frame replaces the one before";
        const SavedImage& image = file->SavedImages[i];
        ASSERT_EQ(image.ImageDesc.Width, 32);
        // The raster indices must equal the picture's own pixels, so the encoder keeps colour
        // numbers as they are.
        EXPECT_TRUE(std::equal(pictures[size_t(i)].pixels.begin(), pictures[size_t(i)].pixels.end(), image.RasterBits))
            << "frame " << i;
    }
    DGifCloseFile(file, &error);

    // A frame at scale 1 (16x24) next to one at scale 2 (32x48) cannot share one screen, so the
    // encoder returns no bytes.
    std::vector<IndexedImage> mixed;
    mixed.push_back(animationFramePicture(set, 2, walk, 0, 1));
    mixed.push_back(animationFramePicture(set, 2, walk, 1, 2));
    EXPECT_TRUE(encodeAnimatedGif(mixed, 13).empty()) << "frames of different sizes";
}

} // namespace
