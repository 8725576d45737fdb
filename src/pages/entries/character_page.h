#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pages/entries/animation_player.h"
#include "pages/entries/character_focus.h"
#include "pages/framework/editor_page.h"
#include "rom/document/game_data.h"
#include "pages/framework/history_page.h"
#include "pages/exchange/import_handler.h"

class GameDocument;

class CharacterSpriteSet;

// The Characters tab: every field sprite set (the 22 characters first, then NPCs,
// objects and special pictures) and the vehicles, one at a time as a sheet of its
// pictures in the preview, one of them (framed in white) in the magnified view. A
// character's palette is the battle palette it names, shared with every character
// naming it; the other sets are shown in a field palette the user chooses. Esper
// Terra's fixed colours cannot be edited.
class CharacterPage : public EditorPage, public HistoryPage<CharacterFocus> {
public:
    static constexpr int sheetSide = 128;
    static constexpr int spritesPerRow = 8;
    static constexpr int spriteCount = 40;

    CharacterPage(PageContext context, GameDocument& document);

    void initialize() override;
    // Applies the field palettes remembered for the sets to the new ROM's data.
    void romOpened() override;

    void selectCharacter(int item);
    // A press in the sheet at preview coordinates selects the sprite there.
    void clickPreview(int previewX, int previewY);
    // The arrow keys: moves the selection by whole sprites, staying in the sheet.
    void moveSelection(int columns, int rows);
    // Image > Import Frame: a 16x24 picture into the selected frame, put onto the
    // character's colours, one undo step.
    void importFrame();
    // The animation preview beside the sheet, and Image > Export Animation... (the
    // chosen animation as a looping GIF at the chosen speed; the open ROM is refused
    // as the file). Returns the words for the status line once the file is written.
    AnimationPlayer& animation() { return animation_; }
    std::string exportAnimation();
    // The raw pair (.bin tiles and .pal colours); false (after telling the user) when
    // it cannot be read.
    bool importRaw(const std::string& binPath);
    std::unique_ptr<ImportHandler> frameImportHandler();

    static std::vector<std::string> characterNameList();
    int currentCharacter() const { return currentCharacter_; }
    int selectedSprite() const { return selectedSprite_; }
    int paletteItem() const;
    // The palette list: a character's battle palette (0-5, one undo step), another
    // set's field palette (the editor's choice, remembered per set, no edit). Not for
    // the character drawn with fixed colours.
    bool paletteChoosable() const;
    void choosePalette(int item);
    // What the status line says of the shown entry: why it cannot be edited, or that
    // a character uses colours battle does not show; empty for nothing.
    std::string statusNote() const;
    // Colours 12-15 of a character: battle does not show them (hatched in the strip).
    bool colourMarked(int index) const override;
    // The sheet as Export writes it: no selection frame.
    IndexedImage exportedPicture() const override;
    std::string linkName() const override;

protected:
    const IndexedImage& viewPicture() const override;
    int pictureWidth() const override;
    int pictureHeight() const override;
    int colourCount() const override { return 16; }
    RgbColor paletteColour(int index) const override;
    void paintPixel(int x, int y, uint8_t index) override;
    void makeTransparent(int index) override;
    bool paletteEditable() const override;
    // This page shows the box checked whatever colour is selected.
    bool transparentShownChecked() const override { return true; }
    uint8_t& storedMagnification() override;
    void renderPreview(Surface& preview) override;
    PictureImport::Rules importRules() override;
    void exportRaw(const std::string& binPath) override;
    std::string exportName() const override;
    std::string clearQuestion() const override;
    std::vector<std::string> copySourceNames() const override;
    // Only the selected sprite, or all of them.
    std::optional<CopyPart> askCopyPart() override;
    int copySource(int item) const override;
    int copiedPicture(CopyPart part) const override;
    PictureId shownPictureId() const override;
    int listedCount() const override { return CharacterSpriteSet::entryCount; }
    PictureId listedPicture(int item) const override { return fieldPictureAt(item); }
    int listedItem() const override { return currentCharacter_; }
    void showListed(int item) override { selectCharacter(item); }
    int paletteCount() const override;

private:
    CharacterFocus historyFocus() const override { return {currentCharacter_, selectedSprite_}; }
    void showHistoryFocus(const CharacterFocus& focus) override;
    IndexedImage composeSheet(int framedSprite) const;
    // A sheet taller than the preview, shrunk to 128x128 with the selection framed.
    IndexedImage shrunkSheet(const SheetGeometry& geometry) const;

    CharacterSpriteSet& set() { return data_.characters(); }
    const CharacterSpriteSet& set() const { return data_.characters(); }

    // The picture viewPicture last composed (see there).
    mutable IndexedImage shownPicture_;
    // The entries the copy dialog listed, in its order.
    mutable std::vector<int> copySources_;
    int currentCharacter_ = 0;
    int selectedSprite_ = 0;
    AnimationPlayer animation_;
};
