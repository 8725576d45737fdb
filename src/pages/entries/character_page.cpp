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
#include "rom/characters/character_adapter.h"
#include "rom/characters/character_snapshot.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/entry_names.h"
#include "rom/exchange/import_target.h"
#include "rom/characters/sheet_tiles.h"
#include "rom/characters/sprite_sheet.h"

namespace {

constexpr int spriteWidth = CharacterSprite::frameWidth;
constexpr int spriteHeight = CharacterSprite::frameHeight;
constexpr int sheetRowsUsed = 5 * spriteHeight; // 120: the rows below hold no sprite
constexpr uint8_t frameIndex = 16;


// The clear question names the character (see clearQuestion).
PageTexts characterTexts()
{
    return {.importTitle = "Import Character sprites",
            .ownImportFilters = {{"*.bin+*.pal", "*.bin"}},
            .exportTitle = "Export character sprites",
            .offersRawExport = true,
            .copyTitle = "Copy character sprite",
            .saveError = character_messages::saveError};
}

} // namespace

CharacterPage::CharacterPage(PageContext context, GameDocument& document)
    : EditorPage(context, characterTexts()), data_(document.sets()),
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
    for (size_t item = 0; item < characterNames.size(); ++item)
        names.push_back(numberedName(int(item), characterNames[item]));
    return names;
}

int CharacterPage::paletteCount() const
{
    return CharacterSpriteSet::paletteCount;
}

int CharacterPage::paletteItem() const
{
    return set().characters[size_t(currentCharacter_)].paletteIndex;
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
    if (item < 0 || item >= CharacterSpriteSet::characterCount)
        return;
    currentCharacter_ = item;
    set().rebuildFrames(currentCharacter_);
    invalidatePage();
}

void CharacterPage::clickPreview(int previewX, int previewY)
{
    if (previewX < 0 || previewY < 0 || previewX > sheetSide || previewY > sheetSide + 2)
        return;
    const int column = previewX / spriteWidth;
    const int row = std::min(previewY, sheetRowsUsed - 1) / spriteHeight;
    if (column >= spritesPerRow)
        return;
    selectedSprite_ = row * spritesPerRow + column;
    invalidatePage();
}

void CharacterPage::moveSelection(int columns, int rows)
{
    const int column = std::clamp(selectedSprite_ % spritesPerRow + columns, 0, spritesPerRow - 1);
    const int row = std::clamp(selectedSprite_ / spritesPerRow + rows, 0, spriteCount / spritesPerRow - 1);
    selectedSprite_ = row * spritesPerRow + column;
    invalidatePage();
}

// Characters with the same palette number share the palette an edit changed.
void CharacterPage::editFinished()
{
    set().refreshPalettes();
}

std::string CharacterPage::clearQuestion() const
{
    return std::string("This will erase all sprites for ") + characterNames[size_t(currentCharacter_)];
}

void CharacterPage::clearPicture()
{
    set().clearImage(currentCharacter_);
}

void CharacterPage::flipPicture(FlipDirection direction)
{
    set().flip(currentCharacter_, direction);
}

std::optional<CopyPart> CharacterPage::askCopyPart()
{
    const int choice = context_.ui.showOptionDialog(texts().copyTitle, "Copy only selected sprite",
                                                    "Copy all sprites for this character", "");
    if (choice < 0)
        return std::nullopt;
    return choice == 1 ? CopyPart::Whole : CopyPart::SelectedSprite;
}

void CharacterPage::copyFromItem(int item, CopyPart part)
{
    set().copyFrom(currentCharacter_, item, part == CopyPart::Whole ? -1 : selectedSprite_);
}

void CharacterPage::takePicture(const IndexedImage& sheet)
{
    CharacterAdapter(set()).takePicture(currentCharacter_, sheet);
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
    if (framedSprite < 0 || !sheet.hasPixels())
        return sheet;
    sheet.SetPaletteEntry(frameIndex, RgbColor(255, 255, 255));
    const int x0 = (framedSprite % spritesPerRow) * spriteWidth;
    const int y0 = (framedSprite / spritesPerRow) * spriteHeight;
    for (int i = 0; i < spriteHeight; ++i) {
        sheet.setPixel(x0, y0 + i, frameIndex);
        sheet.setPixel(x0 + spriteWidth - 1, y0 + i, frameIndex);
    }
    for (int i = 0; i < spriteWidth; ++i) {
        sheet.setPixel(x0 + i, y0, frameIndex);
        sheet.setPixel(x0 + i, y0 + spriteHeight - 1, frameIndex);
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
    return "character-" + linkNameNumber(currentCharacter_, 2);
}

std::string CharacterPage::exportName() const
{
    return characterNames[size_t(currentCharacter_)];
}

OperationResult CharacterPage::save(RomImage& rom)
{
    return CharacterAdapter(set()).save(rom);
}

void CharacterPage::markSaved()
{
    EditorPage::markSaved();
    set().markTilesSaved();
}

const IndexedImage& CharacterPage::viewPicture() const
{
    return set().characters[size_t(currentCharacter_)].frames[size_t(selectedSprite_)];
}

int CharacterPage::pictureWidth() const
{
    return spriteWidth;
}

int CharacterPage::pictureHeight() const
{
    return spriteHeight;
}

RgbColor CharacterPage::paletteColour(int index) const
{
    return set().displayPalette(currentCharacter_)[size_t(index & 15)];
}

void CharacterPage::storePaletteColour(int index, RgbColor colour)
{
    CharacterAdapter(set()).storeColour(currentCharacter_, index, colour);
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
    return !set().characters[size_t(currentCharacter_)].hasFixedPalette;
}

uint8_t& CharacterPage::storedMagnification()
{
    return context_.settings.tab4Mag;
}

void CharacterPage::renderPreview(Surface& preview)
{
    if (preview.width != sheetSide)
        preview = Surface(sheetSide, sheetSide);
    composeSheet(selectedSprite_).Draw(preview, &context_.backdrops.smallBackdrop, sheetSide, sheetSide);
}
