/*
 * Tests `EditScope`, which groups page edits into a single undo step. It checks four things: a
 * scope rolled back, destroyed while open, or rolled back inside an outer scope leaves the data,
 * history and unsaved flag as they were; nested scopes commit as one step under the outermost
 * label; an undo is ignored while a scope is open; and a stroke still open when another ROM loads
 * ends without a step. `portraitState` flattens every portrait's pixels and palette choice, plus
 * the palette table, into one byte vector, so states can be compared by equality.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "editor_fixture.h"
#include "pages/framework/edit_scope.h"

namespace {

// Every portrait's pixels and palette choice, and the palettes.
std::vector<uint8_t> portraitState(const GameData& data)
{
    std::vector<uint8_t> bytes;
    const PortraitSet& portraits = data.portraits();
    for (int p = 0; p < PortraitSet::portraitCount; ++p) {
        const IndexedImage& picture = portraits.portrait(p).image;
        bytes.insert(bytes.end(), picture.pixels.begin(), picture.pixels.end());
        bytes.push_back(uint8_t(portraits.portrait(p).paletteIndex));
    }
    // Reads the palette table as raw bytes. `sizeof` covers the whole table, so every palette is
    // included whatever its element type.
    const auto* palettes = reinterpret_cast<const uint8_t*>(portraits.palettes.data());
    bytes.insert(bytes.end(), palettes, palettes + sizeof(portraits.palettes));
    return bytes;
}

class EditScopeTest : public EditorFixture {
public:
    EditScopeTest()
    {
        openSample();
        editor->switchPage(PictureKind::Portrait);
    }
    PortraitPage& page() { return editor->portraitPage(); }
};

struct RollBackCase {
    const char* name;
    // Runs an edit on the page that must end up given up, in one of the ways the cases below name.
    std::function<void(EditorPage&)> edit;
};

class ScopeRolledBack : public EditScopeTest, public testing::WithParamInterface<RollBackCase> {};

// However the edit is given up, the portraits are as before, nothing is undoable or
// unsaved, and the next edit starts from the restored state (the debug checks are on).
TEST_P(ScopeRolledBack, LeavesNoStepAndTheDataAsItWas)
{
    const std::vector<uint8_t> before = portraitState(editor->data());
    GetParam().edit(page());

    EXPECT_EQ(portraitState(editor->data()), before);
    EXPECT_FALSE(page().canUndo());
    EXPECT_EQ(page().history()->stepCount(), 0u);
    EXPECT_EQ(editor->undoLabel(), "Undo");
    EXPECT_FALSE(page().isDirty());

    // A fresh edit after the rollback shows that the history still works and takes its label from
    // the new flip.
    page().flip(FlipDirection::Vertical);
    EXPECT_EQ(page().history()->stepCount(), 1u);
    EXPECT_EQ(editor->undoLabel(), "Undo Flip Vertical");
    page().undo();
    EXPECT_EQ(portraitState(editor->data()), before);
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, ScopeRolledBack,
    testing::Values(RollBackCase{"RolledBack",
                                 [](EditorPage& page) {
                                     EditScope scope(page, "Given Up");
                                     page.flip(FlipDirection::Horizontal);
                                     page.selectTool(EditTool::Eraser);
                                     // An eraser stroke across the view adds pixel changes inside
                                     // the same open scope.
                                     page.pressView(0, 0);
                                     page.dragView(100, 100);
                                     page.releaseView();
                                     scope.rollBack();
                                 }},
                    RollBackCase{"DestroyedWhileOpen",
                                 [](EditorPage& page) {
                                     try {
                                         // The exception unwinds the scope without `commit` or
                                         // `rollBack`. The test expects its destructor to give up
                                         // the flip.
                                         EditScope scope(page, "Cut Short");
                                         page.flip(FlipDirection::Horizontal);
                                         throw std::runtime_error("cut short");
                                     } catch (const std::runtime_error&) {
                                     }
                                 }},
                    RollBackCase{"JoinedScopeRolledBackThenOutermostCommitted",
                                 [](EditorPage& page) {
                                     EditScope outer(page, "Outer");
                                     page.flip(FlipDirection::Horizontal);
                                     {
                                         EditScope inner(page, "Inner");
                                         page.flip(FlipDirection::Vertical);
                                         // The inner scope is joined to the outer one, so rolling
                                         // it back gives up the whole edit. The outer `commit` at
                                         // the end then restores everything, including the flip
                                         // made after the rollback.
                                         inner.rollBack();
                                     }
                                     page.flip(FlipDirection::Vertical); // after the rollback: goes back too
                                     outer.commit();
                                 }}),
    [](const testing::TestParamInfo<RollBackCase>& info) { return std::string(info.param.name); });

TEST_F(EditScopeTest, ScopesOpenedInsideAnotherMakeOneStepUnderTheOutermostLabel)
{
    const std::vector<uint8_t> before = portraitState(editor->data());
    EditScope outer(page(), "Turn Around");
    page().flip(FlipDirection::Horizontal);
    page().clickStrip(5 * 18 + 2, 5);
    page().pressView(0, 0);
    page().releaseView();
    page().flip(FlipDirection::Vertical);
    // The changes are made but not yet recorded, because the outermost scope is still open.
    EXPECT_FALSE(page().canUndo()) << "no step while the outermost scope is open";
    page().undo();
    const std::vector<uint8_t> edited = portraitState(editor->data());
    // The undo was ignored: the data still holds the scope's changes.
    EXPECT_NE(edited, before) << "an undo waits for the open edit";
    outer.commit();

    // All four changes make a single history step, named after the outermost scope.
    EXPECT_EQ(page().history()->stepCount(), 1u);
    EXPECT_EQ(editor->undoLabel(), "Undo Turn Around");
    editor->undo();
    EXPECT_EQ(portraitState(editor->data()), before);
    EXPECT_EQ(editor->redoLabel(), "Redo Turn Around");
    editor->redo();
    EXPECT_EQ(portraitState(editor->data()), edited);
}

// The stroke's scope is still open when another ROM replaces the data set: it ends with
// no step, and the old ROM's pixels are not restored over the new ones.
TEST_F(EditScopeTest, AStrokeOpenWhileARomOpensEndsWithoutAStep)
{
    // Both the opened sample and `other.smc` are written from the same sample, so this is the
    // state of either file.
    const std::vector<uint8_t> fileState = portraitState(editor->data()); // both files hold it
    page().flip(FlipDirection::Horizontal); // the old ROM's state before the stroke differs from the new ROM's
    page().clickStrip(5 * 18 + 2, 5);
    page().pressView(0, 0);
    // The flip leaves the page unsaved, so opening another ROM asks the save question. No opens
    // the new ROM without saving.
    ui.yesNoCancelAnswers.push_back(Answer::No);
    editor->openRomPath(writeSampleRom("other.smc"));
    // The stroke ends only after the new data set has replaced the one it began on.
    page().releaseView();

    // The data matches the newly opened file, not the flipped state the old ROM had before the
    // stroke.
    EXPECT_EQ(portraitState(editor->data()), fileState);
    EXPECT_FALSE(page().canUndo());
    EXPECT_FALSE(page().isDirty());
    EXPECT_EQ(editor->undoLabel(), "Undo");
}

} // namespace
