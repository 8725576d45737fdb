/*
 * Implements the Characters tab over the document's character sprite set. It tracks the shown
 * entry and the selected sprite, and composes that entry's sheet for the preview: framed in white,
 * or shrunk when taller than 128 rows. It maps preview presses and arrow keys to sprites, and
 * sends palette choices, imports, exports and copies to the set. Changes to ROM data go through
 * edit, each as one undo step on the document history, whose focus restores character and sprite.
 * Field palettes for non-character sets are only display choices: they are kept in the settings
 * and reapplied by romOpened.
 */
#include "pages/entries/character_page.h"

#include <algorithm>

#include "file/utf8_path.h"
#include "image/file_error.h"
#include "image/file_extension.h"
#include "image/gif_animation.h"
#include "pages/link/link_name_number.h"
#include "pages/document/settings.h"
#include "pages/framework/document_page_history.h"
#include "rom/document/game_document.h"
#include "pages/user_interface.h"
#include "rom/backgrounds/backdrops.h"
#include "rom/exchange/character_pictures.h"
#include "rom/characters/character_snapshot.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/entry_names.h"
#include "rom/exchange/import_target.h"
#include "rom/characters/sheet_tiles.h"
#include "rom/characters/sprite_sheet.h"

namespace {

constexpr uint8_t frameIndex = 16;

// The white frame around the selected picture, drawn with a colour after the entry's
// 16 so that it never looks like one of them.
void drawFrame(IndexedImage& sheet, int left, int top, int width, int height)
{
    // The colour is set on the sheet's own palette at each call, so a freshly composed sheet has
    // it before any frame pixel is drawn.
    sheet.SetPaletteEntry(frameIndex, RgbColor(255, 255, 255));
    // Left and right edges first, then top and bottom; the corners are written twice.
    for (int i = 0; i < height; ++i) {
        sheet.setPixel(left, top + i, frameIndex);
        sheet.setPixel(left + width - 1, top + i, frameIndex);
    }
    for (int i = 0; i < width; ++i) {
        sheet.setPixel(left + i, top, frameIndex);
        sheet.setPixel(left + i, top + height - 1, frameIndex);
    }
}

// The preview's room is 128x128. A taller sheet (a set showing more than 40 poses) is
// shown whole, shrunk to that height: preview pixel p shows sheet pixel p x rows / 128,
// and sheet pixel s is first shown by preview pixel toPreview(s). A sheet that fits
// (rows 128) is shown as it is.
struct PreviewShrink {
    int rows;
    // Example: with rows 256, preview pixel 10 shows sheet pixel 10 x 256 / 128 = 20.
    int toSheet(int previewPixel) const { return previewPixel * rows / CharacterPage::sheetSide; }
    int toPreview(int sheetPixel) const
    {
        // Ceiling division gives the first preview pixel whose sheet pixel is at or past s, e.g.
        // rows 256, s 21: (2688+255)/256 = 11, and toSheet(11) = 22.
        return (sheetPixel * CharacterPage::sheetSide + rows - 1) / rows;
    }
};

PreviewShrink previewShrink(const SheetGeometry& geometry)
{
    // Never fewer than 128 rows, so a short sheet maps one to one and is never enlarged.
    return {std::max(CharacterPage::sheetSide, geometry.height)};
}

// The clear question names the character (see clearQuestion).
PageTexts characterTexts()
{
    return {.importTitle = "Import Character sprites",
            .ownImportFilters = {{"*.bin+*.pal", "*.bin"}},
            .exportTitle = "Export character sprites",
            .offersRawExport = true,
            .copyTitle = "Copy character sprite"};
}

} // namespace

CharacterPage::CharacterPage(PageContext context, GameDocument& document)
    : EditorPage(context, characterTexts(), document.sets()),
      animation_(document.sets(), context.backdrops, [this] { return currentCharacter_; })
{
    // The page's history lives in the document's shared history under the Characters data set;
    // this page supplies the focus through historyFocus and showHistoryFocus.
    setHistory(std::make_unique<DocumentPageHistory<CharacterFocus>>(document.history(), *this, DataSet::Characters,
                                                                 [this] { stepShown(); }));
}

void CharacterPage::showHistoryFocus(const CharacterFocus& focus)
{
    // Restores the entry and sprite as recorded, with no range check and no view fitting.
    currentCharacter_ = focus.character;
    selectedSprite_ = focus.sprite;
}

std::vector<std::string> CharacterPage::characterNameList()
{
    std::vector<std::string> names;
    for (int item = 0; item < CharacterSpriteSet::entryCount; ++item)
        names.push_back(numberedName(item, CharacterSpriteSet::entryName(item)));
    return names;
}

int CharacterPage::paletteCount() const
{
    // A character offers the battle palettes the field shares (and keeps showing one
    // outside them that the ROM gave it); the other sets any field palette.
    if (CharacterSpriteSet::isCharacter(currentCharacter_))
        return std::max<int>(CharacterSpriteSet::battlePaletteChoices, paletteItem() + 1);
    return CharacterSpriteSet::paletteCount;
}

int CharacterPage::paletteItem() const
{
    return int(set().paletteNumberOf(currentCharacter_));
}

bool CharacterPage::paletteChoosable() const
{
    return !set().sprites[size_t(currentCharacter_)].hasFixedPalette;
}

void CharacterPage::choosePalette(int item)
{
    // Ignored for entries with fixed colours, for out-of-range items and for the palette already
    // shown.
    if (!paletteChoosable() || item < 0 || item >= paletteCount() || item == paletteItem())
        return;
    if (!CharacterSpriteSet::isCharacter(currentCharacter_)) {
        // Which palette a set is shown in is the editor's choice, not the ROM's.
        set().shownPalette[size_t(currentCharacter_)] = uint8_t(item);
        // Also stored in the settings by entry number, so romOpened lays it over the next ROM. No
        // edit is made, so the page is only invalidated.
        context_.settings.fieldPalettes[currentCharacter_] = item;
        invalidatePage();
        return;
    }
    // Items past the battle choices exist only to show a palette the ROM gave. Choosing one is
    // refused with a warning, and the page is invalidated so it redraws.
    if (item >= CharacterSpriteSet::battlePaletteChoices) {
        context_.ui.tell("A character takes battle palettes 0-5, the ones the field shares.", MessageIcon::Warning);
        invalidatePage();
        return;
    }
    // One undo step. The palette number is stored for this character, and its colours are those
    // shared by every character naming it.
    edit("Battle Palette", [&] { set().setBattlePalette(currentCharacter_, item); });
}

void CharacterPage::romOpened()
{
    // The base handling runs first, then the remembered field palettes are laid over the new data.
    // Stored entries that are invalid, are characters, or hold an out-of-range palette are
    // skipped.
    EditorPage::romOpened();
    for (const auto& [entry, palette] : context_.settings.fieldPalettes)
        if (CharacterSpriteSet::validEntry(entry) && !CharacterSpriteSet::isCharacter(entry) && palette >= 0 &&
            palette < CharacterSpriteSet::paletteCount)
            set().shownPalette[size_t(entry)] = uint8_t(palette);
}

std::string CharacterPage::statusNote() const
{
    if (!isInitialized())
        return {};
    // Only one note is shown, chosen in this order: why the entry is read-only, the selected
    // colour's battle mark, then a general warning for the character.
    if (std::string reason = set().readOnlyReason(currentCharacter_); !reason.empty())
        return reason;
    if (colourMarked(selectedColor_))
        return "Colour " + std::to_string(selectedColor_) + ": not shown in battle (battle draws shared status colours "
               "in colours 12-15).";
    if (set().usesColoursHiddenInBattle(currentCharacter_))
        return "This character's sprites use colours 12-15, which battle does not show (it draws shared status "
               "colours there).";
    return {};
}

bool CharacterPage::colourMarked(int index) const
{
    // Only characters are marked, and only from battleColours upward.
    return CharacterSpriteSet::isCharacter(currentCharacter_) && index >= CharacterSpriteSet::battleColours;
}

void CharacterPage::initialize()
{
    currentCharacter_ = 0;
    selectedSprite_ = 0;
    selectedColor_ = 0;
    takeStoredMagnification();
    setInitialized();
    // Entry 0 is compared with itself here, so the view is fitted only when entry 0 has no
    // pictures; the sprite is clamped and the page redrawn either way.
    selectCharacter(0);
}

void CharacterPage::selectCharacter(int item)
{
    if (!CharacterSpriteSet::validEntry(item))
        return;
    // Computed before currentCharacter_ changes, so pictureWidth and pictureHeight still read the
    // picture shown now. If either entry has no pictures, the view is refitted.
    const bool sameSize = set().pictureCount(item) > 0 && set().pictureCount(currentCharacter_) > 0 &&
                          set().sprites[size_t(item)].pictures[0].width == pictureWidth() &&
                          set().sprites[size_t(item)].pictures[0].height == pictureHeight();
    currentCharacter_ = item;
    // The sprite number is kept where the new entry has it, or else becomes the entry's last; it
    // is 0 for an entry without pictures. For example, sprite 30 on an entry of 12 pictures
    // becomes 11.
    selectedSprite_ = std::clamp(selectedSprite_, 0, std::max(0, set().pictureCount(item) - 1));
    if (!sameSize)
        fitViewToPicture();
    invalidatePage();
}

void CharacterPage::clickPreview(int previewX, int previewY)
{
    const SheetGeometry geometry = sheetGeometry(set(), currentCharacter_);
    if (previewX < 0 || previewY < 0)
        return;
    const PreviewShrink shrink = previewShrink(geometry);
    const int sheetX = shrink.toSheet(previewX);
    const int sheetY = shrink.toSheet(previewY);
    // Presses past the sheet's right edge, or more than two rows below its bottom, are ignored.
    if (sheetX > geometry.width || sheetY > geometry.height + 2)
        return;
    // A press just below the last row of a character's sheet still picks that row.
    const int y = std::min(sheetY, std::max(0, geometry.usedHeight - 1));
    // A negative result means no picture is there, and the selection stays as it was.
    const int picture = geometry.pictureAt(sheetX, y, set().pictureCount(currentCharacter_));
    if (picture < 0)
        return;
    selectedSprite_ = picture;
    invalidatePage();
}

void CharacterPage::moveSelection(int columns, int rows)
{
    const SheetGeometry geometry = sheetGeometry(set(), currentCharacter_);
    const int count = set().pictureCount(currentCharacter_);
    if (count == 0)
        return;
    // The row holding the last picture, e.g. 40 pictures in 8 columns gives row 4.
    const int lastRow = (count - 1) / geometry.columns;
    const int column = std::clamp(selectedSprite_ % geometry.columns + columns, 0, geometry.columns - 1);
    const int row = std::clamp(selectedSprite_ / geometry.columns + rows, 0, lastRow);
    // A move into a short last row lands on the last picture. With 35 pictures, moving down from
    // sprite 27 reaches row 4, column 3, which is 35, then min gives 34.
    selectedSprite_ = std::min(row * geometry.columns + column, count - 1);
    invalidatePage();
}

std::string CharacterPage::clearQuestion() const
{
    return std::string("This will erase all sprites for ") + CharacterSpriteSet::entryName(currentCharacter_);
}

std::vector<std::string> CharacterPage::copySourceNames() const
{
    // Copy takes pictures between sets of one kind: the characters among themselves,
    // other sets from those of the same class and size.
    copySources_.clear();
    std::vector<std::string> names;
    for (int entry = 0; entry < CharacterSpriteSet::entryCount; ++entry) {
        // The current entry is always listed when it is a character, even if sameClass rejects it.
        if (!set().sameClass(currentCharacter_, entry) && !(entry == currentCharacter_ && CharacterSpriteSet::isCharacter(entry)))
            continue;
        copySources_.push_back(entry);
        names.push_back(CharacterSpriteSet::isCharacter(entry) ? CharacterSpriteSet::entryName(entry)
                                                                : numberedName(entry, CharacterSpriteSet::entryName(entry)));
    }
    return names;
}

std::optional<CopyPart> CharacterPage::askCopyPart()
{
    const int choice = context_.ui.showOptionDialog(texts().copyTitle, "Copy only selected sprite",
                                                    "Copy all sprites for this character", "");
    if (choice < 0)
        return std::nullopt;
    // A negative choice cancels, choice 1 (the second option) copies every sprite, and any other
    // choice copies the selected sprite.
    return choice == 1 ? CopyPart::Whole : CopyPart::SelectedSprite;
}

int CharacterPage::copySource(int item) const
{
    return item < 0 || item >= int(copySources_.size()) ? -1 : copySources_[size_t(item)];
}

int CharacterPage::copiedPicture(CopyPart part) const
{
    // KindPictures::allPictures asks for every picture of the entry rather than a single index.
    return part == CopyPart::Whole ? KindPictures::allPictures : selectedSprite_;
}

PictureId CharacterPage::shownPictureId() const
{
    return fieldPictureAt(currentCharacter_);
}

std::string CharacterPage::exportAnimation()
{
    // Starts at 2, may be changed by the dialog, and is clamped to 1-8 before the pictures are
    // made.
    int scale = 2;
    const std::string proposal = fileInFolder(dialogFolder(FileDialogKind::ExportPicture),
                                                exportName() + " " + animation_.animation().name + ".gif");
    const auto path = context_.ui.chooseAnimationExport(proposal, scale);
    // Cancelling, or choosing the open ROM's own file, returns an empty status.
    if (!path || refusedAsOpenRom(*path))
        return {};
    // The folder is remembered before writing, so it is kept even if the write then fails.
    context_.settings.rememberDialogFolder(FileDialogKind::ExportPicture, *path);
    const std::vector<IndexedImage> pictures =
        animationPictures(set(), currentCharacter_, animation_.animation(), std::clamp(scale, 1, 8));
    if (!writeAnimatedGif(pictures, animationFrameCentiseconds(animation_.speed()), *path)) {
        context_.ui.tell(errorWritingFile(*path), MessageIcon::Error);
        return {};
    }
    return "Exported the animation to " + *path + ".";
}

void CharacterPage::importFrame()
{
    const auto handler = frameImportHandler();
    // The handler lives until runImportDialog returns.
    context_.ui.runImportDialog(pictureImportRequest("Import Frame", {}), *handler);
}

std::unique_ptr<ImportHandler> CharacterPage::frameImportHandler()
{
    PictureImport::Rules rules;
    rules.target = characterFrameImportTarget(set(), currentCharacter_);
    // Reads currentCharacter_ and selectedSprite_ when the frame is taken, not when the handler is
    // made; each take is one undo step.
    rules.take = [this](const IndexedImage& frame) {
        edit("Import Frame", [&] { set().importFrame(currentCharacter_, selectedSprite_, frame); });
    };
    return pictureImportHandler(std::move(rules));
}

PictureImport::Rules CharacterPage::importRules()
{
    PictureImport::Rules rules;
    rules.target = characterImportTarget(set(), currentCharacter_);
    rules.describe = [this](const IndexedImage& sheet, ImportPreview& shown) {
        // Conflicts within the imported sheet are added to the preview note, after a space if a
        // note is already there.
        const std::string disagreement = sheetConflictMessage(set().sheetConflicts(currentCharacter_, sheet));
        if (!disagreement.empty())
            shown.note += (shown.note.empty() ? "" : " ") + disagreement + " The lowest frame's drawing is taken.";
    };
    // nullopt hands files without a raw tile extension back to the ordinary picture import. For a
    // raw file, the result is whether importRaw succeeded.
    rules.takeSpecial = [this](const std::string& path) -> std::optional<bool> {
        if (!hasRawTileExtension(path))
            return std::nullopt;
        return importRaw(path);
    };
    return rules;
}

bool CharacterPage::importRaw(const std::string& binPath)
{
    OperationResult result;
    // result is filled inside the edit and reported only after edit returns.
    edit(importLabel, [&] { result = set().importRaw(currentCharacter_, binPath); });
    if (!result.ok)
        context_.ui.tell(result.message, MessageIcon::Error);
    return result.ok;
}

void CharacterPage::exportRaw(const std::string& binPath)
{
    const OperationResult result = set().exportRaw(currentCharacter_, binPath);
    // A failed raw export is shown as a warning and is not passed back to the caller.
    if (!result.ok)
        context_.ui.tell(result.message, MessageIcon::Warning);
}

IndexedImage CharacterPage::composeSheet(int framedSprite) const
{
    IndexedImage sheet = composeSpriteSheet(set(), currentCharacter_);
    // Nothing is framed for -1 (used by export and by the shrunk preview), for a sprite past the
    // count, or for an empty sheet.
    if (framedSprite < 0 || framedSprite >= set().pictureCount(currentCharacter_) || !sheet.hasPixels())
        return sheet;
    const SheetGeometry geometry = sheetGeometry(set(), currentCharacter_);
    drawFrame(sheet, geometry.pictureX(framedSprite), geometry.pictureY(framedSprite), geometry.pictureWidth,
              geometry.pictureHeight);
    return sheet;
}

IndexedImage CharacterPage::shrunkSheet(const SheetGeometry& geometry) const
{
    const IndexedImage sheet = composeSheet(-1);
    IndexedImage shrunk;
    // The result stays empty when the sheet has no pixels or the 128x128 picture cannot be
    // created.
    if (!sheet.hasPixels() || !shrunk.Create(sheetSide, sheetSide))
        return shrunk;
    shrunk.palette = sheet.palette;
    shrunk.colorCount = sheet.colorCount;
    const PreviewShrink shrink = previewShrink(geometry);
    // Each preview pixel takes the sheet pixel that toSheet maps it to; pixels that map outside
    // the sheet are not set.
    for (int y = 0; y < sheetSide; ++y)
        for (int x = 0; x < sheetSide; ++x)
            if (sheet.contains(shrink.toSheet(x), shrink.toSheet(y)))
                shrunk.setPixel(x, y, sheet.pixel(shrink.toSheet(x), shrink.toSheet(y)));
    if (selectedSprite_ < 0 || selectedSprite_ >= set().pictureCount(currentCharacter_))
        return shrunk;
    // The frame is drawn on the shrunk sheet, so none of its lines falls between the
    // rows the preview shows; every pixel inside it picks the framed picture.
    const int left = shrink.toPreview(geometry.pictureX(selectedSprite_));
    const int top = shrink.toPreview(geometry.pictureY(selectedSprite_));
    // Width and height run from the picture's first shown pixel to its far edge's. For example,
    // with rows 256, a picture at y 48 and height 24 gives top 24, bottom toPreview(72) = 36 and
    // height 12.
    drawFrame(shrunk, left, top, shrink.toPreview(geometry.pictureX(selectedSprite_) + geometry.pictureWidth) - left,
              shrink.toPreview(geometry.pictureY(selectedSprite_) + geometry.pictureHeight) - top);
    return shrunk;
}

IndexedImage CharacterPage::exportedPicture() const
{
    return composeSheet(-1);
}

std::string CharacterPage::linkName() const
{
    // The whole sheet is the entry: choosing another sprite of it keeps the link.
    if (CharacterSpriteSet::isCharacter(currentCharacter_))
        return "character-" + linkNameNumber(currentCharacter_, 2);
    return "sprite-" + linkNameNumber(currentCharacter_, 3);
}

std::string CharacterPage::exportName() const
{
    if (CharacterSpriteSet::isCharacter(currentCharacter_))
        return characterNames[size_t(currentCharacter_)];
    return numberedName(currentCharacter_, CharacterSpriteSet::entryName(currentCharacter_));
}

const IndexedImage& CharacterPage::viewPicture() const
{
    // Composed from the tiles each time it is asked for: the tiles are the one copy.
    shownPicture_ = set().picture(currentCharacter_, selectedSprite_);
    return shownPicture_;
}

int CharacterPage::pictureWidth() const
{
    const auto& pictures = set().sprites[size_t(currentCharacter_)].pictures;
    // Without pictures this is the standard frame size; a selection past the end reads the last
    // picture's size.
    return pictures.empty() ? CharacterSprite::frameWidth : pictures[size_t(std::min<size_t>(size_t(selectedSprite_), pictures.size() - 1))].width;
}

int CharacterPage::pictureHeight() const
{
    const auto& pictures = set().sprites[size_t(currentCharacter_)].pictures;
    return pictures.empty() ? CharacterSprite::frameHeight : pictures[size_t(std::min<size_t>(size_t(selectedSprite_), pictures.size() - 1))].height;
}

RgbColor CharacterPage::paletteColour(int index) const
{
    // index & 15 folds 16 (the frame colour) and above into 0-15.
    return set().displayPalette(currentCharacter_)[size_t(index & 15)];
}

void CharacterPage::paintPixel(int x, int y, uint8_t index)
{
    set().setPixel(currentCharacter_, selectedSprite_, x, y, index);
}

void CharacterPage::makeTransparent(int index)
{
    set().setTransparentColour(currentCharacter_, index);
}

bool CharacterPage::paletteEditable() const
{
    // Editing the palette needs both an editable entry and no fixed colours, while
    // paletteChoosable checks only the latter.
    return set().editable(currentCharacter_) && !set().sprites[size_t(currentCharacter_)].hasFixedPalette;
}

uint8_t& CharacterPage::storedMagnification()
{
    return context_.settings.tab4Mag;
}

void CharacterPage::renderPreview(Surface& preview)
{
    // The preview keeps the characters' 128x128, the room the window has for it; a
    // taller sheet is shown whole, shrunk to that height.
    if (preview.width != sheetSide || preview.height != sheetSide)
        preview = Surface(sheetSide, sheetSide);
    const SheetGeometry geometry = sheetGeometry(set(), currentCharacter_);
    // A sheet within 128 rows is drawn as it is with its frame; a taller one goes through
    // shrunkSheet, which frames after shrinking.
    const IndexedImage shown = geometry.height > sheetSide ? shrunkSheet(geometry) : composeSheet(selectedSprite_);
    shown.Draw(preview, &context_.backdrops.smallBackdrop, sheetSide, sheetSide);
}
