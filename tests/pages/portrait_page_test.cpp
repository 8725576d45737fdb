/*
 * Drives the editor's portrait page over the sample ROM through a scripted interface and checks
 * what each action does to the portrait set. It covers scroll limits at several magnifications,
 * the tile grid, raw .bin/.pal export and import, picture import and its refusals, and palette
 * edits that must show on every portrait sharing a palette. Parameterised suites keep the per-case
 * data in small structs run against the same fixture. The fixture opens the sample before each
 * test and offers helpers that read pixels and palettes back out of the document.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "image/png_file.h"
#include "pages/framework/grid_drawing.h"
#include "pages/document/settings.h"
#include "rom/portraits/portrait_set.h"
#include "rom/snes_color.h"
#include "view_grid_check.h"

namespace {

// Width in pixels of one colour cell in the palette strip; an x of index * 18 plus a small offset
// picks colour index.
constexpr int stripCell = 18;

// A PNG of four colours; pixel (x, y) is (8 ((x + y) mod 4), 40, 8 (y mod 3)).
std::string writePicture(const TempDir& dir, const std::string& name, int width, int height)
{
    IndexedImage picture;
    picture.Create(width, height);
    // Red takes four values and blue three, so the picture has at most twelve colours and stays
    // within the 16-colour limit.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, RgbColor(uint8_t(8 * ((x + y) % 4)), 40, uint8_t(8 * (y % 3))));
    const std::string path = dir.file(name);
    // A write failure is reported, but the path is still returned so the test carries on to its
    // own checks.
    EXPECT_TRUE(WritePng(picture, path, width, height));
    return path;
}

// The sample ROM opened with the portrait page on portrait 0 (palette 0, shared with
// portrait 12; portrait 1 uses palette 1).
class PortraitPageTest : public EditorFixture {
protected:
    void SetUp() override { openSample(); }

    PortraitPage& page() { return editor->portraitPage(); }
    PortraitSet& portraits() { return editor->data().portraits(); }
    std::vector<uint8_t> pixelsOf(int portrait) { return portraits().portrait(portrait).image.pixels; }

    // The offsets 5 and 10 land inside the cell rather than on its edge.
    void selectColour(int index) { page().clickStrip(index * stripCell + 5, 10); }

    // A point of the view showing the portrait pixel of the given colour index.
    std::pair<int, int> viewPointOfColour(int portrait, int index)
    {
        const IndexedImage& picture = portraits().portrait(portrait).image;
        const int magnification = page().magnification();
        // Positions are computed as if the view were unscrolled, which is how the callers here
        // leave it. Only pixels starting inside the view are searched, so the point is drawable.
        for (int y = 0; y * magnification < EditorPage::viewSize && y < picture.height; ++y)
            for (int x = 0; x * magnification < EditorPage::viewSize && x < picture.width; ++x)
                if (picture.pixel(x, y) == index) // the middle of the pixel, clear of the grid
                    return {x * magnification + magnification / 2, y * magnification + magnification / 2};
        // ADD_FAILURE marks the test failed but still returns a point, so the caller can finish.
        ADD_FAILURE() << "portrait " << portrait << " shows no colour " << index;
        return {0, 0};
    }

};

struct ScrollCase {
    int magnification;
    int expectedMax; // both directions: the portrait is square
};

class PortraitScrollRange : public PortraitPageTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(PortraitScrollRange, FollowsHowMuchOfThePortraitTheViewHolds)
{
    // A larger magnification leaves less of the 40-pixel portrait in view, so the maximum grows: 0
    // at x6, where it all fits, up to 28 at x20.
    page().setMagnification(GetParam().magnification);
    const PageControls shown = page().controls();
    EXPECT_EQ(shown.scrollMaxX, GetParam().expectedMax);
    EXPECT_EQ(shown.scrollMaxY, GetParam().expectedMax);

    // Scrolling past the end stops at the maximum.
    page().scroll(true, ViewScroll::ToPosition, 100);
    page().scroll(false, ViewScroll::ToPosition, 100);
    EXPECT_EQ(page().scrollX(), GetParam().expectedMax);
    EXPECT_EQ(page().scrollY(), GetParam().expectedMax);
}

INSTANTIATE_TEST_SUITE_P(Magnifications, PortraitScrollRange,
                         testing::Values(ScrollCase{6, 0}, ScrollCase{7, 4}, ScrollCase{20, 28}),
                         [](const auto& info) { return "x" + std::to_string(info.param.magnification); });

TEST_F(PortraitPageTest, TileGridFollowsTheHorizontalScroll)
{
    // The view is rendered with this grid setting and again with 0; the pixels that differ are the
    // grid lines.
    editor->settings().grid = 2;
    page().setMagnification(8);
    page().scroll(true, ViewScroll::ToPosition, 3);
    ASSERT_EQ(page().scrollX(), 3);

    const Surface withGrid = renderedView(page());
    editor->settings().grid = 0;
    const Surface plain = renderedView(page());
    // offX = 8 * 3 = 24: the lines move 24 pixels left and the one for k = 0 would
    // land at 296, beyond the view. Nothing is scrolled vertically.
    expectGridExactly(plain, withGrid, [](int x, int y) {
        const bool column = x == 40 || x == 104 || x == 168 || x == 232;
        const bool row = y == 0 || y == 64 || y == 128 || y == 192;
        return column || row;
    });
}

TEST_F(PortraitPageTest, RawExportWritesTheTilesAndTheColourWords)
{
    selectColour(1);
    page().moveSlider(0, 31);
    page().moveSlider(1, 0);
    page().moveSlider(2, 1);
    // endSliderDrag ends the drag. The slider values 31, 0 and 1 multiplied by 8 give the colour
    // (248, 0, 8).
    page().endSliderDrag();
    ASSERT_EQ(portraits().paletteOf(0)[1], RgbColor(248, 0, 8));

    const std::string binPath = dir.file("terra.bin");
    // Choosing the Bin type makes the page write the tiles to terra.bin and the colours to
    // terra.pal beside it.
    ui.exportChoices.push_back(ScriptedUserInterface::ExportChoice{binPath, ExportFileType::Bin});
    page().exportFile();

    EXPECT_EQ(ui.lastExportCaption, "Export portrait");
    EXPECT_EQ(ui.lastExportProposal, dir.file("Terra.png")) << "the whole path, in the ROM's folder";
    EXPECT_TRUE(ui.lastExportAllowRaw);
    const std::vector<uint8_t> tiles = readFileBytes(binPath);
    const std::vector<uint8_t> colours = readFileBytes(dir.file("terra.pal"));
    EXPECT_EQ(tiles, PortraitRomData::tileBlock(sample.portraits.pictures[0]));
    // Sixteen colours at two bytes each.
    ASSERT_EQ(colours.size(), 32u);
    // Colour 1 occupies bytes 2 and 3 as a little-endian 15-bit SNES word with blue in the top
    // bits: 1 << 10 | 31 = 0x041F, so the low byte is 0x1F and the high byte 0x04.
    EXPECT_EQ(colours[2], 0x1F);
    EXPECT_EQ(colours[3], 0x04);
    EXPECT_TRUE(ui.told().empty());
}

TEST_F(PortraitPageTest, RawExportThatCannotBeWrittenIsReported)
{
    ui.exportChoices.push_back(ScriptedUserInterface::ExportChoice{dir.file("no/such/folder/terra.bin"),
                                                                   ExportFileType::Bin});
    page().exportFile();
    EXPECT_EQ(ui.told(), (std::vector<std::string>{"Error writing " + dir.file("no/such/folder/terra.bin") +
                                                  ": No such file or directory"}));
}

TEST_F(PortraitPageTest, RawImportReadsThePaletteFileNamedAfterTheTileFile)
{
    const std::vector<uint8_t>& picture = sample.portraits.pictures[5];
    // The palette file has the same base name, but its extension's case differs from the tile
    // file's.
    ASSERT_TRUE(writeFileBytes(dir.file("TERRA.BIN"), PortraitRomData::tileBlock(picture)));
    std::vector<uint8_t> words;
    for (int i = 0; i < 16; ++i) {
        // Colour i is (8i, 248 - 8i, 16), so colour 3 must read back as (24, 224, 16). Each word
        // is stored low byte first.
        const SnesWordBytes word = rgbToSnes(RgbColor(uint8_t(8 * i), uint8_t(248 - 8 * i), 16));
        words.push_back(word.low);
        words.push_back(word.high);
    }
    ASSERT_TRUE(writeFileBytes(dir.file("TERRA.pal"), words));

    EXPECT_TRUE(page().importHandler()->accept(dir.file("TERRA.BIN")));

    // The raw tiles replace portrait 0, the selected one, not portrait 5 they were taken from.
    EXPECT_EQ(pixelsOf(0), picture);
    EXPECT_EQ(portraits().paletteOf(0)[3], RgbColor(24, 224, 16));
    EXPECT_EQ(portraits().picture(0).palette[3], RgbColor(24, 224, 16));
    EXPECT_TRUE(page().isDirty());
    EXPECT_TRUE(ui.told().empty());
}

TEST_F(PortraitPageTest, RawImportWithoutATileFileKeepsTheDialogOpen)
{
    const std::vector<uint8_t> before = pixelsOf(0);
    const auto coloursBefore = portraits().paletteOf(0);
    // A palette file alone is not enough: the colours must stay as they were too.
    ASSERT_TRUE(writeFileBytes(dir.file("missing.pal"), std::vector<uint8_t>(32, 0x1F)));

    // A false return from accept is what keeps the import dialog open for another choice.
    EXPECT_FALSE(page().importHandler()->accept(dir.file("missing.bin")));
    EXPECT_EQ(ui.told(), (std::vector<std::string>{"Error opening file " + dir.file("missing.bin") +
                                                  ": No such file or directory"}));
    EXPECT_EQ(ui.toldIcons.back(), MessageIcon::Error);
    EXPECT_EQ(pixelsOf(0), before);
    EXPECT_EQ(portraits().paletteOf(0), coloursBefore);

    // Through the dialog: the refused file keeps it open for the next choice.
    const std::string good = dir.file("good.bin");
    ASSERT_TRUE(writeFileBytes(good, PortraitRomData::tileBlock(sample.portraits.pictures[7])));
    // The dialog is answered with the missing file first and the good one second; the import
    // completes only with the second.
    ui.importFiles.push_back({dir.file("missing.bin"), good});
    page().importFile();
    EXPECT_EQ(ui.lastImportRequest.title, "Import Portrait");
    EXPECT_EQ(pixelsOf(0), sample.portraits.pictures[7]);
}

struct RefusedFile {
    const char* name;
    std::function<std::string(const TempDir&)> make;
    const char* toldOnAccept;
    const char* shownInPreview;
};

class PortraitImportRefusal : public PortraitPageTest, public testing::WithParamInterface<RefusedFile> {};

TEST_P(PortraitImportRefusal, TellsWhyAndLeavesThePortrait)
{
    // Each row either builds its file in the temporary folder or names one that is absent or
    // outside it.
    const std::string path = GetParam().make(dir);
    const std::vector<uint8_t> before = pixelsOf(0);
    const auto handler = page().importHandler();

    // The preview shows a short label, whose wording can differ from the message given on accept.
    EXPECT_EQ(handler->preview(path).sizeLabel, GetParam().shownInPreview);
    EXPECT_FALSE(handler->accept(path));
    ASSERT_EQ(ui.told().size(), 1u);
    // A file that cannot be opened is named, with the system's reason, after the text.
    EXPECT_EQ(ui.told().front().rfind(GetParam().toldOnAccept, 0), 0u) << ui.told().front();
    EXPECT_EQ(ui.toldIcons.back(), MessageIcon::Error);
    EXPECT_EQ(pixelsOf(0), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PortraitImportRefusal,
    testing::Values(
        RefusedFile{"TooWide", [](const TempDir& d) { return writePicture(d, "wide.png", 41, 40); },
                    "Image is larger than 40x40", "Image is larger than 40x40"},
        RefusedFile{"TooHigh", [](const TempDir& d) { return writePicture(d, "high.png", 40, 41); },
                    "Image is larger than 40x40", "Image is larger than 40x40"},
        RefusedFile{"TooManyColours",
                    [](const TempDir&) {
                        // A file from the shared PNG test corpus, which this case expects to hold
                        // more than 16 colours.
                        return std::string(QUILLFERN_TEST_DATA_DIR) + "/corpus/png/pngsuite/basn3p08.png";
                    },
                    "Image has more than 16 colors", "Image has over 16 colors"},
        RefusedFile{"Missing", [](const TempDir& d) { return d.file("gone.png"); }, "Error opening file",
                    "Error opening image"},
        RefusedFile{"NotAPicture",
                    [](const TempDir& d) {
                        const std::string path = d.file("notes.png");
                        // Five bytes of text under a .png name, so the extension alone cannot pass
                        // it as a picture.
                        writeFileBytes(path, {'h', 'e', 'l', 'l', 'o'});
                        return path;
                    },
                    "File does not appear to be a valid image file", "Not a valid image file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortraitPageTest, ATileFileUnderTheCursorIsNoPictureToPreview)
{
    const std::string path = dir.file("terra.bin");
    ASSERT_TRUE(writeFileBytes(path, PortraitRomData::tileBlock(sample.portraits.pictures[1])));
    // accept takes a tile file, as the raw import tests show, but the preview reports one as not a
    // valid image.
    EXPECT_EQ(page().importHandler()->preview(path).sizeLabel, "Not a valid image file");
}

TEST_F(PortraitPageTest, ASmallerPictureIsImportedAtTheTopLeftWithItsColours)
{
    const std::string path = writePicture(dir, "small.png", 30, 20);
    EXPECT_TRUE(page().importHandler()->accept(path));
    const IndexedImage picture = portraits().picture(0);
    // Pixel (3, 2) has red 8 * (5 mod 4) = 8 and blue 8 * (2 mod 3) = 16, so its palette entry
    // must be (8, 40, 16).
    EXPECT_EQ(picture.palette[picture.pixel(3, 2)], RgbColor(8, 40, 16));
    // Pixels outside the 30 x 20 picture are expected to hold index 0.
    EXPECT_EQ(picture.pixel(35, 5), 0) << "outside the file's picture";
    EXPECT_EQ(picture.pixel(5, 25), 0);
    EXPECT_EQ(portraits().paletteOf(0)[picture.pixel(3, 2)], RgbColor(8, 40, 16));
}

TEST_F(PortraitPageTest, ASliderChangeShowsOnEveryPortraitSharingThePalette)
{
    constexpr int colour = 6;
    // Portrait 1 uses palette 1, so its colour 6 is the control that must not change.
    const RgbColor otherBefore = portraits().paletteOf(1)[colour];
    selectColour(colour);
    page().moveSlider(0, 31);
    page().endSliderDrag();
    const RgbColor changed = portraits().paletteOf(0)[colour];
    ASSERT_EQ(changed.red, 248);

    page().selectPortrait(12);
    page().render();
    // Portrait 12 shares palette 0 with portrait 0. The colour changed while portrait 0 was
    // selected must therefore appear in 12's view, strip and sliders.
    const auto [x, y] = viewPointOfColour(12, colour);
    EXPECT_EQ(page().viewSurface().pixel(x, y), changed.toArgb());
    EXPECT_EQ(page().stripSurface().pixel(colour * stripCell + 5, 10), changed.toArgb());
    EXPECT_EQ(page().controls().sliders[0], 31);
    EXPECT_EQ(portraits().paletteOf(1)[colour], otherBefore) << "portrait 1 has a palette of its own";
}

// Copy, both imports and Transparent write the current portrait's palette, which
// portrait 12 shares: portrait 12 must show the colours it will be saved with.
struct PaletteWrite {
    const char* name;
    std::function<void(PortraitPage&, ScriptedUserInterface&, const TempDir&)> act;
};

class PortraitSharedPaletteWrite : public PortraitPageTest, public testing::WithParamInterface<PaletteWrite> {};

TEST_P(PortraitSharedPaletteWrite, ShowsOnTheOtherPortraitUsingIt)
{
    const auto coloursBefore = portraits().paletteOf(12);
    GetParam().act(page(), ui, dir);
    // If the operation left the shared palette as it was, the comparison below would prove
    // nothing, so the test stops here.
    ASSERT_NE(portraits().paletteOf(12), coloursBefore) << "the operation wrote no colour";

    page().selectPortrait(12);
    page().render();
    const IndexedImage& picture = portraits().portrait(12).image;
    int compared = 0;
    for (int y = 0; y < PortraitPage::side; ++y) {
        for (int x = 0; x < PortraitPage::side; ++x) {
            const uint8_t index = picture.pixel(x, y);
            if (index == 0)
                continue; // colour 0 shows the backdrop
            // The preview surface is compared one pixel per portrait pixel, so (x, y) maps
            // straight onto the image.
            ASSERT_EQ(page().previewSurface().pixel(x, y), portraits().paletteOf(12)[index].toArgb())
                << "pixel " << x << "," << y << " colour " << int(index);
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, PortraitSharedPaletteWrite,
    testing::Values(PaletteWrite{"Copy",
                                 [](PortraitPage& p, ScriptedUserInterface& ui, const TempDir&) {
                                     // The copy dialog is answered with portrait 3 as the source.
                                     ui.copySources.push_back(3);
                                     p.copy();
                                 }},
                    PaletteWrite{"PictureImport",
                                 [](PortraitPage& p, ScriptedUserInterface&, const TempDir& d) {
                                     EXPECT_TRUE(p.importHandler()->accept(writePicture(d, "four.png", 40, 40)));
                                 }},
                    PaletteWrite{"RawImport",
                                 [](PortraitPage& p, ScriptedUserInterface&, const TempDir& d) {
                                     const PortraitRomData other = PortraitRomData::sample();
                                     writeFileBytes(d.file("raw.bin"), PortraitRomData::tileBlock(other.pictures[9]));
                                     // Every byte is 0x3C, so all sixteen colours get the same
                                     // word.
                                     writeFileBytes(d.file("raw.pal"), std::vector<uint8_t>(32, 0x3C));
                                     EXPECT_TRUE(p.importHandler()->accept(d.file("raw.bin")));
                                 }},
                    PaletteWrite{"Transparent",
                                 [](PortraitPage& p, ScriptedUserInterface&, const TempDir&) {
                                     // Selects colour 5, the colour Transparent then acts on.
                                     p.clickStrip(5 * stripCell + 5, 10);
                                     p.clickTransparent();
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

struct DirtyCase {
    const char* name;
    std::function<void(PortraitPage&, ScriptedUserInterface&)> act;
    bool changesPage;
};

class PortraitChangedFlag : public PortraitPageTest, public testing::WithParamInterface<DirtyCase> {};

TEST_P(PortraitChangedFlag, IsSetOnlyByEdits)
{
    ASSERT_FALSE(page().isDirty());
    GetParam().act(page(), ui);
    // The page flag and the document's change state must both agree with the row.
    EXPECT_EQ(page().isDirty(), GetParam().changesPage);
    EXPECT_EQ(editor->document().hasChanges(), GetParam().changesPage);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, PortraitChangedFlag,
    testing::Values(
        DirtyCase{"SelectPortrait", [](PortraitPage& p, ScriptedUserInterface&) { p.selectPortrait(4); }, false},
        DirtyCase{"SamePaletteAgain", [](PortraitPage& p, ScriptedUserInterface&) { p.selectPalette(p.paletteItem()); }, false},
        DirtyCase{"ViewOnly",
                  [](PortraitPage& p, ScriptedUserInterface&) {
                      p.setMagnification(12);
                      p.scroll(true, ViewScroll::LineForward);
                      p.selectTool(EditTool::Picker);
                      // The picker reads a colour without drawing, so even a press on the view is
                      // expected to leave nothing to save.
                      p.pressView(30, 30);
                      p.releaseView();
                  },
                  false},
        DirtyCase{"ClearCancelled",
                  [](PortraitPage& p, ScriptedUserInterface& ui) {
                      // Answering Cancel to the erase question must leave the portrait untouched.
                      ui.okCancelAnswers.push_back(false);
                      p.clear();
                  },
                  false},
        DirtyCase{"ExportCancelled", [](PortraitPage& p, ScriptedUserInterface&) { p.exportFile(); }, false},
        DirtyCase{"ChangePalette", [](PortraitPage& p, ScriptedUserInterface&) { p.selectPalette(7); }, true},
        DirtyCase{"FlipHorizontal", [](PortraitPage& p, ScriptedUserInterface&) { p.flip(FlipDirection::Horizontal); }, true},
        DirtyCase{"FlipVertical", [](PortraitPage& p, ScriptedUserInterface&) { p.flip(FlipDirection::Vertical); }, true},
        DirtyCase{"CopyDialogCancelled", [](PortraitPage& p, ScriptedUserInterface&) { p.copy(); }, false},
        DirtyCase{"ImportDialogCancelled", [](PortraitPage& p, ScriptedUserInterface&) { p.importFile(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortraitPageTest, SelectingAPortraitShowsItsOwnPaletteAndPicture)
{
    page().selectPortrait(18);
    EXPECT_EQ(page().currentPortrait(), 18);
    // In the sample, portrait 18 is shown with palette 17.
    EXPECT_EQ(page().paletteItem(), 17);
    page().selectPortrait(19);
    // Selecting a portrait past the last one leaves the selection where it was.
    EXPECT_EQ(page().currentPortrait(), 18) << "no portrait 19";
}

TEST_F(PortraitPageTest, ChangingThePaletteRedrawsWithTheNewColours)
{
    page().selectPalette(7);
    // Choosing a palette changes only the current portrait's index; portrait 12, which also used
    // palette 0, keeps it.
    EXPECT_EQ(portraits().portrait(0).paletteIndex, 7);
    EXPECT_EQ(portraits().picture(0).palette[4], portraits().palettes[7][4]);
    EXPECT_EQ(portraits().portrait(12).paletteIndex, 0) << "the other user of palette 0 keeps it";
}

TEST_F(PortraitPageTest, FlipMirrorsTheWholePortrait)
{
    const std::vector<uint8_t> before = pixelsOf(0);
    page().flip(FlipDirection::Horizontal);
    const std::vector<uint8_t> after = pixelsOf(0);
    // Pixels are stored row by row, 40 to a row, so a horizontal flip maps (x, y) to (39 - x, y).
    for (int y = 0; y < PortraitPage::side; ++y)
        for (int x = 0; x < PortraitPage::side; ++x)
            ASSERT_EQ(after[size_t(y * 40 + x)], before[size_t(y * 40 + 39 - x)]) << x << "," << y;
    page().flip(FlipDirection::Vertical);
    // After both flips, the first pixel holds what was the last one, (39, 39).
    EXPECT_EQ(pixelsOf(0)[0], before[size_t(39 * 40 + 39)]);
}

} // namespace
