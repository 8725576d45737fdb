// A file dropped on the window: a picture into the shown entry as Import takes it, a ROM
// opened as File > Open would.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "image/png_file.h"

namespace {

class DropFileTest : public EditorFixture {
protected:
    void SetUp() override
    {
        // A ROM is open and the portrait page is shown, so a dropped picture goes into the shown
        // portrait entry.
        openSample();
        editor->switchPage(PictureKind::Portrait);
    }

    std::string writePicture(const std::string& name, int width, int height)
    {
        IndexedImage picture;
        picture.Create(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.SetPixelColor(x, y, RgbColor(uint8_t(8 * (x % 4)), 64, uint8_t(8 * (y % 3))));
        const std::string path = dir.file(name);
        EXPECT_TRUE(WritePng(picture, path, width, height));
        return path;
    }
    PortraitPage& page() { return editor->portraitPage(); }
};

TEST_F(DropFileTest, APictureIsImportedIntoTheShownEntryAsOneStep)
{
    const std::string path = writePicture("face.png", 40, 40);
    editor->dropFile(path);
    EXPECT_EQ(page().history()->stepCount(), 1u);
    // (3, 2) reads back as (24, 64, 16), the colour `writePicture` gave it, so the file's pixels
    // arrived in the entry.
    EXPECT_EQ(editor->copyPicture().GetPixelColor(3, 2), RgbColor(24, 64, 16));
    // An empty log means the drop asked no question and showed no message.
    EXPECT_TRUE(ui.log.empty()) << testing::PrintToString(ui.log);
}

TEST_F(DropFileTest, ARefusedPictureIsToldAsImportTellsItAndChangesNothing)
{
    const std::vector<uint8_t> before = editor->copyPicture().pixels;
    // One column wider than the 40x40 a portrait allows, so the import refuses it.
    editor->dropFile(writePicture("wide.png", 41, 40));
    EXPECT_EQ(ui.told(), std::vector<std::string>{"Image is larger than 40x40"});
    EXPECT_EQ(editor->copyPicture().pixels, before);
    EXPECT_FALSE(page().canUndo());
}

// Either spelling of a ROM's extension, in any case, opens it.
TEST_F(DropFileTest, ARomFileIsOpened)
{
    // No edits are made between opens, so no save question comes up before the next ROM replaces
    // the current one.
    for (const char* name : {"second.sfc", "THIRD.SMC"}) {
        const std::string path = writeSampleRom(name);
        editor->dropFile(path);
        EXPECT_EQ(editor->document().romPath(), path);
    }
    EXPECT_TRUE(ui.told().empty()) << testing::PrintToString(ui.log);
}

} // namespace
