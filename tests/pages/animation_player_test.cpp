/*
 * Tests the character page's animation player on the sample ROM: the frames a chosen cycle steps
 * through, the interval each speed gives, when the timer runs, the rendered preview over the small
 * backdrop, and the GIF it exports. Every test opens the sample with the character page active and
 * reaches the player through that page. Edits made on the page, such as a brush stroke or its
 * undo, therefore show up in the player's next render.
 */
#include <gtest/gtest.h>

#include <gif_lib.h>

#include "editor_fixture.h"
#include "rom/characters/character_sprite_set.h"

namespace {

class AnimationPlayerTest : public EditorFixture {
protected:
    void SetUp() override
    {
        openSample();
        editor->switchPage(PictureKind::Character);
    }
    CharacterPage& page() { return editor->characterPage(); }
    AnimationPlayer& player() { return page().animation(); }
};

TEST_F(AnimationPlayerTest, StepsThroughTheChosenCycleAtItsPace)
{
    EXPECT_EQ(player().titles().front(), "Walk down");
    std::vector<int> shown;
    // Six ticks cover the four-frame walk cycle once and then two more, so the sequence 1, 2, 1, 0
    // starts over at the fifth tick.
    for (int tick = 0; tick < 6; ++tick) {
        shown.push_back(player().frameShown());
        player().advance();
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 1, 0, 1, 2}));
    player().choose(10); // Casting: two frames
    // Choosing a cycle restarts at its first frame: casting shows 16, then 17, and after the
    // second advance wraps back to 16.
    EXPECT_EQ(player().frameShown(), 16);
    player().advance();
    EXPECT_EQ(player().frameShown(), 17);
    player().advance();
    EXPECT_EQ(player().frameShown(), 16);

    // Slow roughly doubles the default interval (133 to 267) and Fast roughly halves it (67), each
    // rounded.
    EXPECT_EQ(player().interval(), 133);
    player().setSpeed(AnimationSpeed::Slow);
    EXPECT_EQ(player().interval(), 267);
    player().setSpeed(AnimationSpeed::Fast);
    EXPECT_EQ(player().interval(), 67);
}

TEST_F(AnimationPlayerTest, TheTimerRunsOnlyWhilePlayingAndSeen)
{
    // The timer needs both visibility and playing: it is off before the player is shown, starts on
    // setVisible, stops on a pause, and stays off when the player is hidden even after play
    // resumes.
    EXPECT_FALSE(player().timerRunning()) << "not shown yet";
    player().setVisible(true);
    EXPECT_TRUE(player().timerRunning());
    player().togglePlaying();
    EXPECT_FALSE(player().timerRunning());
    player().togglePlaying();
    player().setVisible(false);
    EXPECT_FALSE(player().timerRunning());
}

// The preview draws the sheet as it is: a paint shows in the next frame, and so does
// its undo; colour 0 lets the backdrop through.
TEST_F(AnimationPlayerTest, ShowsTheSheetAsItIsOverTheBackdrop)
{
    player().choose(3); // Walk right: frame 7 mirrored
    const Surface before = player().render();
    // The preview is the 16x24 frame drawn three times larger.
    ASSERT_EQ(before.width, 48);
    ASSERT_EQ(before.height, 72);
    // Select frame 7 and paint its top-left pixel; mirrored, it shows at the right.
    page().clickPreview(7 * 16 + 1, 1);
    ASSERT_EQ(page().selectedSprite(), 7);
    const auto& colours = editor->data().characters().displayPalette(0);
    // A click 5 pixels into the sixth 18-pixel strip cell picks colour 5. The press at view (0, 0)
    // paints sprite pixel (0, 0), which the mirror moves to column 15 and the scale of 3 draws at
    // preview columns 45-47.
    page().clickStrip(5 * 18 + 5, 10);
    page().pressView(0, 0);
    page().releaseView();
    const Surface painted = player().render();
    EXPECT_EQ(painted.pixel(47, 0), colours[5].toArgb());
    page().undo();
    // Undo brings back the earlier preview pixel for pixel.
    EXPECT_EQ(player().render().pixels, before.pixels);

    // A transparent pixel shows the backdrop.
    const IndexedImage& frame = editor->data().characters().picture(0, 7);
    // Every transparent pixel (x, y) of frame 7, mirrored to column 15 - x and scaled by 3, must
    // show the small backdrop's own colour at that same preview position.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 16; ++x)
            if (frame.pixel(x, y) == 0) {
                ASSERT_EQ(before.pixel(3 * (15 - x), 3 * y),
                          editor->backdrops().smallBackdrop.palette[editor->backdrops().smallBackdrop.pixel(3 * (15 - x), 3 * y)].toArgb());
            }
}

TEST_F(AnimationPlayerTest, ExportAnimationWritesTheChosenAnimation)
{
    player().choose(1);
    player().setSpeed(AnimationSpeed::Slow);
    const std::string gif = dir.file("walk.gif");
    ui.animationFiles.push_back(gif);
    ui.animationScale = 4;
    page().exportAnimation();
    // The proposed file name joins the character's name and the cycle's name in the ROM's folder.
    EXPECT_EQ(ui.lastAnimationProposal, dir.file("Terra walk-up.gif"));
    const std::vector<uint8_t> bytes = readFileBytes(gif);
    ASSERT_GT(bytes.size(), 10u);
    // Bytes 6 and 7 of a GIF hold the little-endian logical screen width: 16 pixels at scale 4 is
    // 64.
    EXPECT_EQ(bytes[6] | bytes[7] << 8, 64);
    int error = 0;
    GifFileType* file = DGifOpenFileName(gif.c_str(), &error);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(DGifSlurp(file), GIF_OK);
    EXPECT_EQ(file->ImageCount, 4);
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(file, 0, &control), GIF_OK);
    // GIF delays count hundredths of a second, so the slow interval of 267 becomes 27.
    EXPECT_EQ(control.DelayTime, 27);
    DGifCloseFile(file, &error);
}

} // namespace
