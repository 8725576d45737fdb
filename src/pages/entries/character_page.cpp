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
    setHistory(std::make_unique<DocumentPageHistory<CharacterFocus>>(document.history(), *this, DataSet::Characters,
                                                                 [this] { stepShown(); }));
}

void CharacterPage::showHistoryFocus(const CharacterFocus& focus)
{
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
    if (!paletteChoosable() || item < 0 || item >= paletteCount() || item == paletteItem())
        return;
    if (!CharacterSpriteSet::isCharacter(currentCharacter_)) {
        // Which palette a set is shown in is the editor's choice, not the ROM's.
        set().shownPalette[size_t(currentCharacter_)] = uint8_t(item);
        context_.settings.fieldPalettes[currentCharacter_] = item;
        invalidatePage();
        return;
    }
    if (item >= CharacterSpriteSet::battlePaletteChoices) {
        context_.ui.tell("A character takes battle palettes 0-5, the ones the field shares.", MessageIcon::Warning);
        invalidatePage();
        return;
    }
    edit("Battle Palette", [&] { set().setBattlePalette(currentCharacter_, item); });
}

void CharacterPage::romOpened()
{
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
    return CharacterSpriteSet::isCharacter(currentCharacter_) && index >= CharacterSpriteSet::battleColours;
}

void CharacterPage::initialize()
{
    currentCharacter_ = 0;
    selectedSprite_ = 0;
    selectedColor_ = 0;
    takeStoredMagnification();
    setInitialized();
    selectCharacter(0);
}

void CharacterPage::selectCharacter(int item)
{
    if (!CharacterSpriteSet::validEntry(item))
        return;
    const bool sameSize = set().pictureCount(item) > 0 && set().pictureCount(currentCharacter_) > 0 &&
                          set().sprites[size_t(item)].pictures[0].width == pictureWidth() &&
                          set().sprites[size_t(item)].pictures[0].height == pictureHeight();
    currentCharacter_ = item;
    selectedSprite_ = std::clamp(selectedSprite_, 0, std::max(0, set().pictureCount(item) - 1));
    if (!sameSize)
        fitViewToPicture();
    invalidatePage();
}

void CharacterPage::clickPreview(int previewX, int previewY)
{
    const SheetGeometry geometry = sheetGeometry(set(), currentCharacter_);
    if (previewX < 0 || previewY < 0 || previewX > geometry.width || previewY > geometry.height + 2)
        return;
    // A press just below the last row of a character's sheet still picks that row.
    const int y = std::min(previewY, std::max(0, geometry.usedHeight - 1));
    const int picture = geometry.pictureAt(previewX, y, set().pictureCount(currentCharacter_));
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
    const int lastRow = (count - 1) / geometry.columns;
    const int column = std::clamp(selectedSprite_ % geometry.columns + columns, 0, geometry.columns - 1);
    const int row = std::clamp(selectedSprite_ / geometry.columns + rows, 0, lastRow);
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
    return choice == 1 ? CopyPart::Whole : CopyPart::SelectedSprite;
}

int CharacterPage::copySource(int item) const
{
    return item < 0 || item >= int(copySources_.size()) ? -1 : copySources_[size_t(item)];
}

int CharacterPage::copiedPicture(CopyPart part) const
{
    return part == CopyPart::Whole ? KindPictures::allPictures : selectedSprite_;
}

PictureId CharacterPage::shownPictureId() const
{
    return fieldPictureAt(currentCharacter_);
}

std::string CharacterPage::exportAnimation()
{
    int scale = 2;
    const std::string proposal = fileInFolder(dialogFolder(FileDialogKind::ExportPicture),
                                                exportName() + " " + animation_.animation().name + ".gif");
    const auto path = context_.ui.chooseAnimationExport(proposal, scale);
    if (!path || refusedAsOpenRom(*path))
        return {};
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
    context_.ui.runImportDialog(pictureImportRequest("Import Frame", {}), *handler);
}

std::unique_ptr<ImportHandler> CharacterPage::frameImportHandler()
{
    PictureImport::Rules rules;
    rules.target = characterFrameImportTarget(set(), currentCharacter_);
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
        const std::string disagreement = sheetConflictMessage(set().sheetConflicts(currentCharacter_, sheet));
        if (!disagreement.empty())
            shown.note += (shown.note.empty() ? "" : " ") + disagreement + " The lowest frame's drawing is taken.";
    };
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
    edit(importLabel, [&] { result = set().importRaw(currentCharacter_, binPath); });
    if (!result.ok)
        context_.ui.tell(result.message, MessageIcon::Error);
    return result.ok;
}

void CharacterPage::exportRaw(const std::string& binPath)
{
    const OperationResult result = set().exportRaw(currentCharacter_, binPath);
    if (!result.ok)
        context_.ui.tell(result.message, MessageIcon::Warning);
}

IndexedImage CharacterPage::composeSheet(int framedSprite) const
{
    IndexedImage sheet = composeSpriteSheet(set(), currentCharacter_);
    if (framedSprite < 0 || framedSprite >= set().pictureCount(currentCharacter_) || !sheet.hasPixels())
        return sheet;
    const SheetGeometry geometry = sheetGeometry(set(), currentCharacter_);
    sheet.SetPaletteEntry(frameIndex, RgbColor(255, 255, 255));
    const int x0 = geometry.pictureX(framedSprite);
    const int y0 = geometry.pictureY(framedSprite);
    const int width = geometry.pictureWidth;
    const int height = geometry.pictureHeight;
    for (int i = 0; i < height; ++i) {
        sheet.setPixel(x0, y0 + i, frameIndex);
        sheet.setPixel(x0 + width - 1, y0 + i, frameIndex);
    }
    for (int i = 0; i < width; ++i) {
        sheet.setPixel(x0 + i, y0, frameIndex);
        sheet.setPixel(x0 + i, y0 + height - 1, frameIndex);
    }
    return sheet;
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
    return pictures.empty() ? CharacterSprite::frameWidth : pictures[size_t(std::min<size_t>(size_t(selectedSprite_), pictures.size() - 1))].width;
}

int CharacterPage::pictureHeight() const
{
    const auto& pictures = set().sprites[size_t(currentCharacter_)].pictures;
    return pictures.empty() ? CharacterSprite::frameHeight : pictures[size_t(std::min<size_t>(size_t(selectedSprite_), pictures.size() - 1))].height;
}

RgbColor CharacterPage::paletteColour(int index) const
{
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
    return set().editable(currentCharacter_) && !set().sprites[size_t(currentCharacter_)].hasFixedPalette;
}

uint8_t& CharacterPage::storedMagnification()
{
    return context_.settings.tab4Mag;
}

void CharacterPage::renderPreview(Surface& preview)
{
    // The preview keeps the characters' 128x128 and grows for a taller sheet.
    const SheetGeometry geometry = sheetGeometry(set(), currentCharacter_);
    const int height = std::max(sheetSide, geometry.height);
    if (preview.width != sheetSide || preview.height != height)
        preview = Surface(sheetSide, height);
    composeSheet(selectedSprite_).Draw(preview, &context_.backdrops.smallBackdrop, sheetSide, height);
}
