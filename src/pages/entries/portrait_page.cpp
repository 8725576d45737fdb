/*
 * Edits one portrait of the portrait set at a time. selectPortrait and the history's focus choose
 * which portrait; palette changes, painted pixels, the transparent colour and raw imports are
 * written straight into the set. The picture on screen is composed from the set on every
 * viewPicture call. Palette changes and raw imports run inside edit with a label, and the document
 * history is given a callback that runs stepShown. importRules sends files with a raw tile
 * extension to importRaw and leaves every other file to the portrait's import target.
 */
#include "pages/entries/portrait_page.h"

#include "image/file_extension.h"
#include "pages/link/link_name_number.h"
#include "pages/framework/document_page_history.h"
#include "rom/document/game_document.h"
#include "pages/document/settings.h"
#include "pages/user_interface.h"
#include "rom/backgrounds/backdrops.h"
#include "rom/entry_names.h"
#include "rom/exchange/export_pictures.h"
#include "rom/exchange/import_target.h"
#include "rom/portraits/portrait_set.h"
#include "rom/portraits/portrait_snapshot.h"

namespace {

PageTexts portraitTexts()
{
    return {.importTitle = "Import Portrait",
            .ownImportFilters = {{"*.bin+*.pal", "*.bin"}},
            .exportTitle = "Export portrait",
            .offersRawExport = true,
            .clearQuestion = "This will erase the current portrait",
            .copyTitle = "Copy portrait image"};
}

} // namespace

PortraitPage::PortraitPage(PageContext context, GameDocument& document) : EditorPage(context, portraitTexts(), document.sets())
{
    // The history works on the Portraits data set, and its focus is the portrait index.
    setHistory(std::make_unique<DocumentPageHistory<int>>(document.history(), *this, DataSet::Portraits,
                                                                 [this] { stepShown(); }));
}

std::vector<std::string> PortraitPage::portraitNameList()
{
    std::vector<std::string> names;
    // Each name gets its own list index through numberedName, so list item n stands for portrait
    // n, as selectPortrait expects.
    for (size_t item = 0; item < portraitNames.size(); ++item)
        names.push_back(numberedName(int(item), portraitNames[item]));
    return names;
}

int PortraitPage::paletteCount() const
{
    return PortraitSet::paletteCount;
}

int PortraitPage::paletteItem() const
{
    // The palette list shows the palette the current portrait refers to, not a palette of its own,
    // so choosing one may affect other portraits that share it.
    return set().portrait(currentPortrait_).paletteIndex;
}

void PortraitPage::initialize()
{
    // The selection goes back to portrait 0, colour 0 and the brush before the stored zoom is
    // taken, so the page is drawn from a known state.
    currentPortrait_ = 0;
    selectedColor_ = 0;
    tool_ = EditTool::Brush;
    takeStoredMagnification();
    setInitialized();
    invalidatePage();
}

void PortraitPage::selectPortrait(int item)
{
    // Out-of-range items are ignored, so this path only ever stores a valid portrait index.
    if (item < 0 || item >= PortraitSet::portraitCount)
        return;
    currentPortrait_ = item;
    invalidatePage();
}

void PortraitPage::selectPalette(int item)
{
    // Choosing the palette already in use returns early, so no empty "Change Palette" step is
    // recorded.
    if (item < 0 || item >= PortraitSet::paletteCount || item == paletteItem())
        return;
    edit("Change Palette", [&] { set().setPaletteIndex(currentPortrait_, item); });
}

PictureId PortraitPage::shownPictureId() const
{
    return {PictureKind::Portrait, currentPortrait_};
}

bool PortraitPage::importRaw(const std::string& binPath)
{
    OperationResult result;
    // The lambda captures result by reference, so it can be read once edit has returned.
    edit(importLabel, [&] { result = set().importRaw(currentPortrait_, binPath); });
    if (!result.ok)
        context_.ui.tell(result.message, MessageIcon::Error);
    return result.ok;
}

PictureImport::Rules PortraitPage::importRules()
{
    PictureImport::Rules rules;
    rules.target = portraitImportTarget(set(), currentPortrait_);
    // A nullopt answer lets the ordinary picture import go on. For a raw file, importRaw's result
    // decides whether the dialog closes.
    rules.takeSpecial = [this](const std::string& path) -> std::optional<bool> {
        if (!hasRawTileExtension(path))
            return std::nullopt;
        return importRaw(path);
    };
    return rules;
}

std::string PortraitPage::linkName() const
{
    return "portrait-" + linkNameNumber(currentPortrait_, 2);
}

std::string PortraitPage::exportName() const
{
    // The name is indexed without a check, so currentPortrait_ must hold a portrait index.
    return portraitNames[size_t(currentPortrait_)];
}

void PortraitPage::exportRaw(const std::string& binPath)
{
    const OperationResult result = set().exportRaw(currentPortrait_, binPath);
    // A failed raw export only shows a warning; the caller gets no result.
    if (!result.ok)
        context_.ui.tell(result.message, MessageIcon::Warning);
}

const IndexedImage& PortraitPage::viewPicture() const
{
    // Composed when asked: the colours are read from the palette the portrait refers to.
    shown_ = set().picture(currentPortrait_);
    // shown_ is mutable so that this const method can return a reference to the picture it just
    // composed. The next call overwrites it.
    return shown_;
}

RgbColor PortraitPage::paletteColour(int index) const
{
    // The & 15 mask keeps the lookup inside the 16-colour palette; for example, index 18 reads
    // colour 2.
    return set().paletteOf(currentPortrait_)[size_t(index & 15)];
}

void PortraitPage::paintPixel(int x, int y, uint8_t index)
{
    IndexedImage& picture = set().portrait(currentPortrait_).image;
    // Pixels outside the 40x40 picture, or in a portrait with no pixels, are dropped.
    if (picture.hasPixels() && picture.contains(x, y))
        picture.setPixel(x, y, index);
}

void PortraitPage::makeTransparent(int index)
{
    set().setTransparentColour(currentPortrait_, index);
}

uint8_t& PortraitPage::storedMagnification()
{
    return context_.settings.tab3Mag;
}

void PortraitPage::renderPreview(Surface& preview)
{
    // The surface is replaced only when its width differs, so a 128-wide surface becomes 40x40 and
    // a 40-wide one is reused.
    if (preview.width != side)
        preview = Surface(side, side);
    viewPicture().Draw(preview, &context_.backdrops.smallBackdrop, side, side);
}

IndexedImage PortraitPage::exportedPicture() const
{
    // Exports are built with portraitPicture rather than read from the view cache, so an export
    // never depends on an earlier draw.
    return portraitPicture(set(), currentPortrait_);
}
