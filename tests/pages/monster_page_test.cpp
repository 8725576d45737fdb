/*
 * Drives the editor's monster page through EditorFixture, whose scripted user interface answers
 * dialogs. It checks entry and image lists, import, export, stored graphics shared between
 * entries, changed flags, and a save that does not fit. Test files are made on the fly in a
 * temporary folder: 4-bit PNGs through the project's writer and 24-bit BMPs byte by byte. Both are
 * coloured by colourNumber(colourAt(x, y, n)), so the expected colour of any pixel can be
 * recomputed. MonsterPageTest opens the sample before each test and wraps page actions in picture
 * coordinates, and parameterised suites reuse it for several file shapes and operations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "image/load_image_file.h"
#include "image/png_file.h"
#include "rom/monsters/monster_set.h"

namespace {

// Entries of the sample set. 0 ("Mon0") and 1 ("Big Bird") share one stored graphic.
constexpr int sharedFirst = 0;
constexpr int sharedSecond = 1;
constexpr int small16 = 2; // named "Abcdefghij"
constexpr int large8 = 3;
// A test below checks that no named entry shares this entry's stored graphic before relying on it.
constexpr int unnamedEntry = 411;

// Colour k is (8k, 248 − 8k, 96) for k ≥ 1, so k = 3 gives (24, 224, 96). Red grows by 8 per step,
// so the numbers 0 to 16 used here give distinct colours.
RgbColor colourNumber(int k)
{
    // Black first, so the file's index 0 stays the transparent colour.
    return k == 0 ? RgbColor(0, 0, 0) : RgbColor(uint8_t(8 * k), uint8_t(248 - 8 * k), 96);
}

// Pixel (x, y) has colour number (x + 2y) mod colours, so every 8x8 tile of a picture
// with up to 16 colours holds all of them.
int colourAt(int x, int y, int colours)
{
    // At 16 colours, pixel (3, 5) gets (3 + 10) mod 16 = 13. One pixel right adds 1 and one pixel
    // down adds 2, wrapping at the colour count.
    return (x + 2 * y) % colours;
}

// A 4-bit PNG written by the project's own writer. A 4-bit file reads back with all
// 16 entries of its table, whatever the picture uses.
std::string writePng(const TempDir& dir, const std::string& name, int width, int height, int colours)
{
    IndexedImage picture;
    picture.Create(width, height);
    // Pixels are set by colour rather than index, so tests compare colours read back from these
    // files, not the indices.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, colourNumber(colourAt(x, y, colours)));
    const std::string path = dir.file(name);
    // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros need a void function. A
    // failed write still marks the test failed and the path is returned.
    EXPECT_TRUE(WritePng(picture, path, width, height)) << name;
    return path;
}

// A 24-bit BMP, made byte by byte: it reads back with exactly the colours it uses,
// and may hold more than the project's 4-bit writers take.
std::string writeFullColourBmp(const TempDir& dir, const std::string& name, int width, int height, int colours)
{
    // BMP rows are padded to a multiple of 4 bytes: width 100 gives 300, while width 65 gives 195
    // rounded up to 196.
    const int stride = (3 * width + 3) / 4 * 4;
    const uint32_t fileSize = uint32_t(54 + stride * height);
    std::vector<uint8_t> file(fileSize, 0);
    // Writes a 32-bit value little-endian, as BMP header fields are stored.
    auto put32 = [&file](size_t at, uint32_t value) {
        for (int b = 0; b < 4; ++b)
            file[at + size_t(b)] = uint8_t(value >> (8 * b));
    };
    file[0] = 'B';
    file[1] = 'M';
    // File size, pixel data at offset 54, a 40-byte info header, then width and height. A positive
    // height means rows are stored bottom-up.
    put32(2, fileSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    // One plane and 24 bits per pixel. The compression field stays zero from the vector's initial
    // fill.
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y) {
        // Picture row y goes to file row height − 1 − y because of the bottom-up order, so in a
        // 40-high picture row 0 is stored last.
        uint8_t* row = file.data() + 54 + size_t(stride) * size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const RgbColor colour = colourNumber(colourAt(x, y, colours));
            // Each pixel is written blue, green, red, in that order.
            row[3 * x] = colour.blue;
            row[3 * x + 1] = colour.green;
            row[3 * x + 2] = colour.red;
        }
    }
    const std::string path = dir.file(name);
    EXPECT_TRUE(writeFileBytes(path, file));
    return path;
}

class MonsterPageTest : public EditorFixture {
protected:
    void SetUp() override
    {
        openSample();
        // Every test relies on entries 0 and 1 sharing one slot, so the assertion stops early if
        // the sample does not.
        ASSERT_EQ(monsters().graphic(sharedFirst).slotIndex, monsters().graphic(sharedSecond).slotIndex);
    }

    MonsterPage& page() { return editor->monsterPage(); }
    MonsterSet& monsters() { return editor->data().monsters(); }
    MonsterGraphic& graphic(int entry) { return monsters().graphic(entry); }
    // The entry the page currently displays, looked up afresh on each call.
    MonsterGraphic& shown() { return graphic(page().currentEntry()); }

    void selectColour(int index)
    {
        // The strip is split evenly among the entry's colours, and clicking the middle of cell
        // index selects it. With 8 colours, colour 3 is clicked at 3.5 cell widths.
        const int cell = EditorPage::stripWidth / shown().colourCount();
        page().clickStrip(index * cell + cell / 2, 10);
        ASSERT_EQ(page().selectedColor(), index);
    }
    // One brush dab on picture pixel (x, y) at the page's magnification.
    void paint(int x, int y)
    {
        // View coordinates are picture coordinates times the magnification. A press followed by a
        // release is one dab.
        const int m = page().magnification();
        page().pressView(x * m, y * m);
        page().releaseView();
    }
    void clearPicture()
    {
        // Queue the OK answer first, because clear asks OK/Cancel (ClearCancelled below answers
        // false and nothing changes).
        ui.okCancelAnswers.push_back(true);
        page().clear();
    }
};

// ---- lists --------------------------------------------------------------------

struct EsperItem {
    // Position in the Espers list.
    int item;
    // Entry number shown at that position.
    int entry;
    // Label listed at that position.
    const char* name;
};

class EsperList : public MonsterPageTest, public testing::WithParamInterface<EsperItem> {};

TEST_P(EsperList, SkipsEntry400)
{
    editor->switchPage(PictureKind::Esper);
    // Items 0 to 15 show entries 384 to 399, and items from 16 on show the entry one higher, so
    // entry 400 never appears and the 30 items end at 414.
    EXPECT_EQ(page().currentEntry(), 384);
    const std::vector<std::string> names = page().entryNames();
    ASSERT_EQ(names.size(), 30u);

    page().selectEntry(GetParam().item);
    EXPECT_EQ(page().currentEntry(), GetParam().entry);
    EXPECT_EQ(names[size_t(GetParam().item)], GetParam().name);
    EXPECT_EQ(page().monsterControls().entryItem, GetParam().item);
    // itemForEntry must map each entry back to the same item the list used.
    EXPECT_EQ(MonsterPage::itemForEntry(PictureKind::Esper, GetParam().entry), GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(Items, EsperList,
                         testing::Values(EsperItem{0, 384, "000 Esper0"}, EsperItem{15, 399, "015 Esper15"},
                                         EsperItem{16, 401, "016 Esper17"}, EsperItem{26, 411, "026"},
                                         EsperItem{29, 414, "029"}),
                         [](const auto& info) { return "Item" + std::to_string(info.param.item); });

TEST_F(MonsterPageTest, EntryListsOfBothTabsEndAtTheirLastItem)
{
    EXPECT_EQ(page().entryNames().size(), 384u);
    page().selectEntry(383);
    EXPECT_EQ(page().currentEntry(), 383);
    // An item past the end of the list leaves the current entry unchanged.
    page().selectEntry(384);
    EXPECT_EQ(page().currentEntry(), 383) << "no item 384 on the Monsters tab";

    editor->switchPage(PictureKind::Esper);
    page().selectEntry(30);
    EXPECT_EQ(page().currentEntry(), 384) << "no item 30 on the Espers tab";
    // Returning to the Monsters tab shows entry 0, not the 383 selected before.
    editor->switchPage(PictureKind::Monster);
    EXPECT_EQ(page().currentEntry(), 0);
    EXPECT_EQ(page().entryNames()[1], "001 Big Bird") << "numbered as the command line and Export All name it";
}

TEST_F(MonsterPageTest, ImageListNamesEachSlotAfterItsFirstNamedEntry)
{
    const int shared = graphic(sharedFirst).slotIndex;
    const int unnamedOnly = graphic(unnamedEntry).slotIndex;
    // Only entries below namedCount carry names, so no named entry may share entry 411's slot if
    // that slot's label is to be the bare number.
    for (int e = 0; e < MonsterSet::namedCount; ++e)
        ASSERT_NE(graphic(e).slotIndex, unnamedOnly) << "the sample gives entry 411 a slot of its own";

    std::vector<std::string> names = page().imageNames();
    ASSERT_EQ(int(names.size()), monsters().slotCount());
    // A shared slot is named after its first named entry, so Mon0 wins over Big Bird.
    EXPECT_EQ(names[size_t(shared)], "Image " + std::to_string(shared) + " - Mon0") << "not Big Bird, the second";
    EXPECT_EQ(names[size_t(unnamedOnly)], "Image " + std::to_string(unnamedOnly));

    // A slot that nobody shows any more reads as the number alone.
    page().newImage();
    // newImage moves the shown entry 0 onto the new last slot, which now takes its name, while the
    // shared slot is named after entry 1.
    const int fresh = monsters().slotCount() - 1;
    EXPECT_EQ(page().imageNames().back(), "Image " + std::to_string(fresh) + " - Mon0");
    EXPECT_EQ(page().imageNames()[size_t(shared)], "Image " + std::to_string(shared) + " - Big Bird");
    page().selectImage(shared);
    EXPECT_EQ(page().imageNames()[size_t(fresh)], "Image " + std::to_string(fresh));
    // selectImage puts entry 0 back on the shared slot, and the image control follows it.
    EXPECT_EQ(page().monsterControls().imageItem, shared);
}

// ---- import -------------------------------------------------------------------

TEST_F(MonsterPageTest, ImportOfA100By40PictureFillsTheTopLeftOfALargeEightColourEntry)
{
    const std::string path = writeFullColourBmp(dir, "wide.bmp", 100, 40, 5);
    IndexedImage file;
    // Loads the file outside the page, giving the indices and colour count the import must
    // reproduce.
    ASSERT_EQ(LoadImageFile(file, path, 16, 128, 128), ImageFileResult::Ok);
    ASSERT_EQ(file.colorCount, 5);
    page().selectEntry(small16);

    EXPECT_TRUE(page().importHandler()->accept(path));

    MonsterGraphic& entry = shown();
    // 100 columns exceed 64, so a 128 × 128 entry is expected, and 5 colours fit in an 8-colour
    // entry.
    EXPECT_TRUE(entry.isLarge());
    EXPECT_EQ(entry.colourCount(), 8);
    ASSERT_EQ(entry.picture().width, 128);
    ASSERT_EQ(entry.picture().height, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const bool inFile = x < 100 && y < 40;
            // Inside the 100 × 40 area each index equals the file's; the rest of the 128 × 128
            // picture must be 0.
            ASSERT_EQ(entry.picture().pixel(x, y), inFile ? file.pixel(x, y) : 0) << x << ", " << y;
            if (inFile) {
                ASSERT_EQ(entry.paletteColour(entry.picture().pixel(x, y)), colourNumber(colourAt(x, y, 5)));
            }
        }
    }
    EXPECT_EQ(entry.paletteColour(0), RgbColor(0, 0, 0)) << "the file's first colour is the transparent one";
    EXPECT_EQ(entry.usedExtent().width, 104) << "the mold stores the 13 x 5 tiles the picture covers";
    EXPECT_EQ(entry.usedExtent().height, 40);
    const MonsterControls controls = page().monsterControls();
    // The list positions the controls are expected to show for the large, 8-colour result.
    EXPECT_EQ(controls.sizeItem, 1);
    EXPECT_EQ(controls.depthItem, 0);
    EXPECT_TRUE(page().isDirty());
    // A successful import shows no message.
    EXPECT_TRUE(ui.told().empty());

    // The slot holds the imported picture: decoding it again gives the same pixels.
    const std::vector<uint8_t> imported = entry.picture().pixels;
    page().selectEntry(large8);
    page().selectEntry(small16);
    EXPECT_EQ(shown().picture().pixels, imported);
}

struct AcceptedFile {
    int width;
    int height;
    int colours;
    // Expected stored size text, "64x64" or "128x128".
    const char* sizeLabel;
    // Expected stored depth text, "8" or "16".
    const char* colourLabel;
};

class ImportLimits : public MonsterPageTest, public testing::WithParamInterface<AcceptedFile> {};

TEST_P(ImportLimits, PictureUpToTheLimitsIsPreviewedAndTaken)
{
    const AcceptedFile& c = GetParam();
    const std::string path = writeFullColourBmp(dir, "ok.bmp", c.width, c.height, c.colours);
    const auto handler = page().importHandler();
    const ImportPreview preview = handler->preview(path);
    // The file's own size and colours, then how the entry stores them.
    EXPECT_EQ(preview.sizeLabel, std::to_string(c.width) + " x " + std::to_string(c.height) + ", stored " + c.sizeLabel);
    EXPECT_EQ(preview.colourLabel, std::to_string(c.colours) + " colors, stored with " + c.colourLabel);
    // The preview picture is 128 wide in every case here, even for a 64 × 64 file.
    EXPECT_EQ(preview.picture.width, 128);

    EXPECT_TRUE(handler->accept(path));
    EXPECT_EQ(shown().isLarge(), std::string(c.sizeLabel) == "128x128");
    EXPECT_EQ(shown().colourCount(), std::string(c.colourLabel) == "16" ? 16 : 8);
    EXPECT_TRUE(ui.told().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ImportLimits,
                         testing::Values(AcceptedFile{128, 128, 16, "128x128", "16"},
                                         AcceptedFile{64, 64, 8, "64x64", "8"},
                                         AcceptedFile{64, 65, 9, "128x128", "16"},
                                         AcceptedFile{65, 10, 2, "128x128", "8"}),
                         [](const auto& info) {
                             // Builds names such as 64x65With9 from the parameters, since gtest
                             // test names must be unique and use only letters, digits and
                             // underscores.
                             const auto& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) + "With" +
                                    std::to_string(c.colours);
                         });

// A picture of colour 0 only would make the monster vanish in battle: the preview says
// so before the user takes it.
TEST_F(MonsterPageTest, ThePreviewWarnsOfAPictureWithoutAFigurePixel)
{
    IndexedImage blank;
    blank.Create(1, 1);
    ASSERT_TRUE(WritePng(blank, dir.file("blank.png"), 1, 1));
    EXPECT_NE(page().importHandler()->preview(dir.file("blank.png")).note.find("No figure pixel"), std::string::npos);
    const std::string path = writeFullColourBmp(dir, "ok.bmp", 64, 64, 8);
    // Most pixels of this 8-colour picture are non-zero, so its note must lack the warning.
    EXPECT_EQ(page().importHandler()->preview(path).note.find("No figure pixel"), std::string::npos);
}

struct RefusedFile {
    const char* name;
    // Creates the file in the temporary folder and returns its path.
    std::function<std::string(const TempDir&)> make;
    // The single message expected when accept refuses the file.
    const char* toldOnAccept;
    // The preview's size label, which carries the reason in place of a size.
    const char* shownInPreview;
};

class ImportRefusal : public MonsterPageTest, public testing::WithParamInterface<RefusedFile> {};

TEST_P(ImportRefusal, TellsWhyAndLeavesTheEntry)
{
    const std::string path = GetParam().make(dir);
    page().selectEntry(small16);
    const std::vector<uint8_t> pixels = shown().picture().pixels;
    // Snapshots the decoded pixels, the slot's stored bytes and one palette colour, each checked
    // again after the refusal.
    const std::vector<uint8_t> stored = monsters().slots[shown().slotIndex].data;
    const RgbColor colour = shown().paletteColour(3);
    const auto handler = page().importHandler();

    const ImportPreview preview = handler->preview(path);
    EXPECT_EQ(preview.sizeLabel, GetParam().shownInPreview);
    EXPECT_EQ(preview.colourLabel, "");
    EXPECT_FALSE(handler->accept(path));
    EXPECT_EQ(ui.told(), (std::vector<std::string>{GetParam().toldOnAccept}));
    EXPECT_EQ(ui.toldIcons.back(), MessageIcon::Error);
    EXPECT_EQ(shown().picture().pixels, pixels);
    EXPECT_EQ(monsters().slots[shown().slotIndex].data, stored);
    EXPECT_EQ(shown().paletteColour(3), colour);
    EXPECT_FALSE(page().isDirty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImportRefusal,
    testing::Values(
        RefusedFile{"129Wide", [](const TempDir& d) { return writePng(d, "wide.png", 129, 10, 3); },
                    "Image is larger than 128x128", "Image is larger than 128x128"},
        RefusedFile{"129High", [](const TempDir& d) { return writePng(d, "high.png", 10, 129, 3); },
                    "Image is larger than 128x128", "Image is larger than 128x128"},
        RefusedFile{"17Colours", [](const TempDir& d) { return writeFullColourBmp(d, "colours.bmp", 20, 8, 17); },
                    "Image has more than 16 colors", "Image has over 16 colors"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterPageTest, ImportDialogIsTitledAfterTheTabAndKeepsOpenUntilAFileFits)
{
    const std::string refused = writePng(dir, "wide.png", 129, 10, 3);
    const std::string good = writePng(dir, "good.png", 20, 20, 4);
    // One queued entry holds both files. The refused file produces its message, and the dialog
    // stays open for the good one.
    ui.importFiles.push_back({refused, good});
    page().importFile();
    EXPECT_EQ(ui.lastImportRequest.title, "Import Monster");
    ASSERT_EQ(ui.lastImportRequest.filters.size(), 2u);
    EXPECT_EQ(ui.lastImportRequest.filters[0].name, "Supported images formats (*.png, *.bmp, *.pcx, *.gif)");
    EXPECT_EQ(ui.lastImportRequest.filters[0].pattern, "*.png;*.bmp;*.pcx;*.gif");
    EXPECT_EQ(ui.lastImportRequest.filters[1].pattern, "*.*");
    EXPECT_EQ(ui.told(), (std::vector<std::string>{"Image is larger than 128x128"}));
    // In the 4-colour file, pixel (1, 0) has colour number (1 + 0) mod 4 = 1, which shows that the
    // 20 × 20 file was taken.
    EXPECT_EQ(shown().paletteColour(shown().picture().pixel(1, 0)), colourNumber(1));

    editor->switchPage(PictureKind::Esper);
    // No files are queued for this second call; only the dialog title is checked.
    page().importFile();
    EXPECT_EQ(ui.lastImportRequest.title, "Import Esper");
}

// ---- export -------------------------------------------------------------------

struct ExportCase {
    const char* file;
    ExportFileType type;
};

class MonsterExport : public MonsterPageTest, public testing::WithParamInterface<ExportCase> {};

TEST_P(MonsterExport, WritesTheBlockOfUsedTilesFromTheTopLeft)
{
    page().selectEntry(small16);
    // Clearing first leaves the painted tile as the only one the picture uses.
    clearPicture();
    selectColour(9);
    paint(36, 20); // tile column 4, row 2: the only tile stored
    const std::string path = dir.file(GetParam().file);
    // The scripted export dialog answers with this path and file type.
    ui.exportChoices.push_back(ScriptedUserInterface::ExportChoice{path, GetParam().type});

    page().exportFile();

    EXPECT_EQ(ui.lastExportCaption, "Export monster");
    EXPECT_EQ(ui.lastExportProposal, dir.file("Abcdefghij.png")) << "the whole path, in the ROM's folder";
    EXPECT_FALSE(ui.lastExportAllowRaw);
    EXPECT_TRUE(ui.told().empty());
    IndexedImage written;
    ASSERT_EQ(LoadImageFile(written, path, 16, 4096, 4096), ImageFileResult::Ok);
    // 40 × 24 is (4 + 1) × 8 by (2 + 1) × 8: every tile from the top left up to column 4, row 2.
    EXPECT_EQ(written.width, 40);
    EXPECT_EQ(written.height, 24);
    EXPECT_EQ(written.palette[written.pixel(36, 20)], shown().paletteColour(9));
    // (35, 20) lies in the same tile but was not painted, so it must hold colour 0.
    EXPECT_EQ(written.palette[written.pixel(35, 20)], shown().paletteColour(0));
}

INSTANTIATE_TEST_SUITE_P(Types, MonsterExport,
                         testing::Values(ExportCase{"out.png", ExportFileType::Png},
                                         ExportCase{"out.bmp", ExportFileType::Bmp},
                                         ExportCase{"out.pcx", ExportFileType::Pcx},
                                         ExportCase{"out.gif", ExportFileType::Gif}),
                         [](const auto& info) { return std::string(info.param.file).substr(4); });

TEST_F(MonsterPageTest, CancelledExportWritesNothing)
{
    page().exportFile();
    // No export choice is queued, so the dialog ends without a file and the folder's single entry
    // is all that remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "only the ROM";
    EXPECT_TRUE(ui.told().empty());
    EXPECT_FALSE(page().isDirty());
}

// ---- slots --------------------------------------------------------------------

TEST_F(MonsterPageTest, NewImageGivesTheEntryASlotOfItsOwn)
{
    const int slotsBefore = monsters().slotCount();
    const int oldSlot = graphic(sharedFirst).slotIndex;
    const std::vector<uint8_t> otherPicture = graphic(sharedSecond).picture().pixels;
    // Snapshots the shared slot's bytes and entry 1's picture before entry 0 is split off.
    const std::vector<uint8_t> oldStored = monsters().slots[size_t(oldSlot)].data;

    page().newImage();

    EXPECT_EQ(monsters().slotCount(), slotsBefore + 1);
    EXPECT_EQ(int(page().imageNames().size()), slotsBefore + 1);
    // The new slot is appended, so its index equals the old slot count.
    EXPECT_EQ(graphic(sharedFirst).slotIndex, slotsBefore);
    EXPECT_EQ(page().monsterControls().imageItem, slotsBefore);
    EXPECT_TRUE(std::all_of(shown().picture().pixels.begin(), shown().picture().pixels.end(), [](uint8_t p) { return p == 0; }));
    EXPECT_TRUE(page().isDirty()) << "a visible change must not be dropped at exit";

    // Decoding everything again (selecting another entry) keeps the old slot's picture.
    page().selectEntry(sharedSecond);
    EXPECT_EQ(graphic(sharedSecond).picture().pixels, otherPicture);
    EXPECT_EQ(monsters().slots[size_t(oldSlot)].data, oldStored);
    // Entry 1 still uses the old slot.
    EXPECT_EQ(graphic(sharedSecond).slotIndex, oldSlot);
}

TEST_F(MonsterPageTest, NewImageBeyondTheLastSlotIsRefused)
{
    // Adds slots up to maxSlots; the guard ends the loop even if newImage stops adding.
    for (int guard = 0; monsters().slotCount() < MonsterSet::maxSlots && guard < MonsterSet::maxSlots; ++guard)
        page().newImage();
    ASSERT_EQ(monsters().slotCount(), MonsterSet::maxSlots);
    const int slot = shown().slotIndex;
    const size_t names = page().imageNames().size();
    // An edit made before the refused call, to check that the refusal keeps it.
    selectColour(2);
    paint(3, 3);
    const std::vector<uint8_t> picture = shown().picture().pixels;
    ASSERT_TRUE(ui.told().empty());

    page().newImage();

    ASSERT_EQ(ui.told().size(), 1u);
    // The one message must contain "450" and carry the warning icon, not the error icon.
    EXPECT_NE(ui.told().front().find("450"), std::string::npos) << ui.told().front();
    EXPECT_EQ(ui.toldIcons.back(), MessageIcon::Warning);
    EXPECT_EQ(monsters().slotCount(), MonsterSet::maxSlots);
    EXPECT_EQ(shown().slotIndex, slot);
    EXPECT_EQ(shown().picture().pixels, picture);
    EXPECT_EQ(page().imageNames().size(), names);
}

// After an edit, the entries sharing the edited slot must show what the slot now holds
// once the user moves on; otherwise painting there would store their stale picture
// over the edit.
struct SharedSlotEdit {
    const char* name;
    // Action on entry 0 that may change its slot's size, depth, mold or pixels.
    std::function<void(MonsterPage&, ScriptedUserInterface&)> edit;
};

class SharedSlot : public MonsterPageTest, public testing::WithParamInterface<SharedSlotEdit> {};

TEST_P(SharedSlot, TheOtherEntryShowsTheEditOnceSelected)
{
    page().selectEntry(sharedFirst);
    GetParam().edit(page(), ui);
    const MonsterGraphic& edited = graphic(sharedFirst);
    // The edit must leave both entries on one slot, or the rest of the test would prove nothing.
    ASSERT_EQ(edited.slotIndex, graphic(sharedSecond).slotIndex);

    page().selectEntry(sharedSecond);
    const MonsterGraphic& other = graphic(sharedSecond);
    EXPECT_EQ(other.isLarge(), edited.isLarge());
    EXPECT_EQ(other.colourCount(), edited.colourCount());
    EXPECT_EQ(other.moldIndex(), edited.moldIndex());
    EXPECT_EQ(other.picture().pixels, edited.picture().pixels);

    // Painting on the second entry keeps the first one's edit.
    const std::vector<uint8_t> before = edited.picture().pixels;
    // Colour 1 painted at (0, 0) on entry 1 must appear in entry 0 as pixel index 0, with every
    // other pixel still from the first edit.
    selectColour(1);
    paint(0, 0);
    page().selectEntry(sharedFirst);
    std::vector<uint8_t> expected = before;
    expected[0] = 1;
    EXPECT_EQ(graphic(sharedFirst).picture().pixels, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SharedSlot,
    testing::Values(
        SharedSlotEdit{"Brush",
                       [](MonsterPage& p, ScriptedUserInterface&) {
                           // Picks a strip colour by x position, then dabs once at view point (40,
                           // 40).
                           p.clickStrip(6 * 36 + 3, 10);
                           p.pressView(40, 40);
                           p.releaseView();
                       }},
        SharedSlotEdit{"Flip", [](MonsterPage& p, ScriptedUserInterface&) { p.flip(FlipDirection::Horizontal); }},
        SharedSlotEdit{"Clear",
                       [](MonsterPage& p, ScriptedUserInterface& ui) {
                           ui.okCancelAnswers.push_back(true);
                           p.clear();
                       }},
        SharedSlotEdit{"Size", [](MonsterPage& p, ScriptedUserInterface&) { p.selectSize(1); }},
        SharedSlotEdit{"Depth", [](MonsterPage& p, ScriptedUserInterface&) { p.selectDepth(1); }},
        SharedSlotEdit{"Copy",
                       [](MonsterPage& p, ScriptedUserInterface& ui) {
                           // Copy takes its source entry, large8, from the scripted chooser.
                           ui.copySources.push_back(large8);
                           p.copy();
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- changed flags --------------------------------------------------------------

struct FlagCase {
    const char* name;
    std::function<void(MonsterPage&, ScriptedUserInterface&)> act;
    // Expected page dirty flag, which the document's hasChanges must match.
    bool changesPage;
    bool storesGraphic; // the stored graphic the entry shows is another or holds other bytes
};

class MonsterChangedFlags : public MonsterPageTest, public testing::WithParamInterface<FlagCase> {};

TEST_P(MonsterChangedFlags, FollowWhatTheOperationChanged)
{
    ASSERT_FALSE(page().isDirty());
    const int entry = page().currentEntry();
    const int slotBefore = graphic(entry).slotIndex;
    const GraphicsSlot storedBefore = monsters().slots[size_t(slotBefore)];
    GetParam().act(page(), ui);
    EXPECT_EQ(page().isDirty(), GetParam().changesPage);
    // The graphic counts as stored when the entry moved to another slot or its old slot no longer
    // compares equal to the snapshot.
    const bool stored = graphic(entry).slotIndex != slotBefore || !(monsters().slots[size_t(slotBefore)] == storedBefore);
    EXPECT_EQ(stored, GetParam().storesGraphic);
    EXPECT_EQ(editor->document().hasChanges(), GetParam().changesPage);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, MonsterChangedFlags,
    testing::Values(
        FlagCase{"SelectEntry", [](MonsterPage& p, ScriptedUserInterface&) { p.selectEntry(5); }, false, false},
        FlagCase{"EsperTab", [](MonsterPage& p, ScriptedUserInterface&) { p.showTab(PictureKind::Esper); }, false, false},
        FlagCase{"ViewOnly",
                 [](MonsterPage& p, ScriptedUserInterface&) {
                     // Magnifying, scrolling and dragging with the picker change only the view.
                     p.setMagnification(9);
                     p.scroll(true, ViewScroll::PageForward);
                     p.selectTool(EditTool::Picker);
                     p.pressView(20, 20);
                     p.dragView(60, 20);
                     p.releaseView();
                 },
                 false, false},
        FlagCase{"ClearCancelled",
                 [](MonsterPage& p, ScriptedUserInterface& ui) {
                     ui.okCancelAnswers.push_back(false);
                     p.clear();
                 },
                 false, false},
        FlagCase{"ExportCancelled", [](MonsterPage& p, ScriptedUserInterface&) { p.exportFile(); }, false, false},
        FlagCase{"FlipHorizontal", [](MonsterPage& p, ScriptedUserInterface&) { p.flip(FlipDirection::Horizontal); }, true, true},
        FlagCase{"FlipVertical", [](MonsterPage& p, ScriptedUserInterface&) { p.flip(FlipDirection::Vertical); }, true, true},
        FlagCase{"NewImage", [](MonsterPage& p, ScriptedUserInterface&) { p.newImage(); }, true, true},
        FlagCase{"Brush",
                 [](MonsterPage& p, ScriptedUserInterface&) {
                     p.clickStrip(100, 10);
                     p.pressView(8, 8);
                     p.releaseView();
                 },
                 true, true},
        FlagCase{"ClearConfirmed",
                 [](MonsterPage& p, ScriptedUserInterface& ui) {
                     ui.okCancelAnswers.push_back(true);
                     p.clear();
                 },
                 true, true},
        FlagCase{"SizeList", [](MonsterPage& p, ScriptedUserInterface&) { p.selectSize(1); }, true, true},
        FlagCase{"DepthList", [](MonsterPage& p, ScriptedUserInterface&) { p.selectDepth(1); }, true, true},
        FlagCase{"CopyChosen",
                 [](MonsterPage& p, ScriptedUserInterface& ui) {
                     ui.copySources.push_back(large8);
                     p.copy();
                 },
                 true, true},
        FlagCase{"PaletteList", [](MonsterPage& p, ScriptedUserInterface&) { p.selectPalette(100); }, true, false},
        FlagCase{"CopyCancelled", [](MonsterPage& p, ScriptedUserInterface&) { p.copy(); }, false, false},
        FlagCase{"ImportCancelled", [](MonsterPage& p, ScriptedUserInterface&) { p.importFile(); }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterPageTest, AFlipAloneMakesClosingAsk)
{
    page().flip(FlipDirection::Horizontal);
    // Cancel at the save question keeps the editor open, and the log must hold just that one
    // question.
    ui.yesNoCancelAnswers.push_back(Answer::Cancel);
    EXPECT_FALSE(editor->mayClose());
    EXPECT_EQ(ui.log, (std::vector<std::string>{"ask: Save changes to the ROM?"}));
}

TEST_F(MonsterPageTest, SelectingAnEntryAfterAnEditKeepsThePageChanged)
{
    selectColour(3);
    paint(2, 2);
    ASSERT_TRUE(page().isDirty());
    // Selecting another entry must not reset the flag the brush set.
    page().selectEntry(7);
    EXPECT_TRUE(page().isDirty());
}

// ---- save ---------------------------------------------------------------------

TEST_F(MonsterPageTest, ASaveThatDoesNotFitKeepsTheEditsAndTheChangedFlag)
{
    // Full 16-colour pictures in every tile take 8 KiB each: enough of them overflow
    // the room for monster graphics.
    const std::string path = writePng(dir, "full.png", 128, 128, 16);
    int entry = 0;
    // Imports into entries 0, 1, 2 … until free space goes below zero, capped at 100 entries so
    // the loop ends either way.
    while (monsters().freeSpace() >= 0 && entry < 100) {
        page().selectEntry(entry++);
        ASSERT_TRUE(page().importHandler()->accept(path));
    }
    const MonsterControls controls = page().monsterControls();
    ASSERT_FALSE(controls.freeSpaceFits);
    // The label shows the current free-space number and reports that it does not fit.
    EXPECT_EQ(controls.freeSpaceLabel, "Free Space: " + std::to_string(monsters().freeSpace()));
    const std::string romPath = editor->document().romPath();
    // The ROM file's bytes before the failed save, to show it stays untouched.
    const std::vector<uint8_t> romBefore = readFileBytes(romPath);
    const std::vector<uint8_t> picture = shown().picture().pixels;

    EXPECT_FALSE(editor->document().saveRom());

    ASSERT_EQ(ui.told().size(), 1u);
    // rfind from position 0 can only match at the start, so this checks that the message begins
    // with notEnoughRoom.
    EXPECT_EQ(ui.told()[0].rfind(monster_messages::notEnoughRoom, 0), 0u) << ui.told()[0];
    // The message must also quote the room as 0x473C0 written in decimal.
    EXPECT_NE(ui.told()[0].find("bytes; the ROM has room for " + std::to_string(0x473C0) + "."), std::string::npos)
        << ui.told()[0];
    EXPECT_EQ(readFileBytes(romPath), romBefore);
    EXPECT_TRUE(page().isDirty());
    EXPECT_EQ(shown().picture().pixels, picture);
    ui.yesNoCancelAnswers.push_back(Answer::Cancel);
    EXPECT_FALSE(editor->mayClose()) << "the question about unsaved changes still protects the edits";
}

} // namespace
