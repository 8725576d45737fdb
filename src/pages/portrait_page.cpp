/*
 * The Portraits tab over the PortraitSet held in GameData. Undo runs through a snapshot history
 * whose hooks capture and restore PortraitHistoryState, with the current portrait as each step's
 * focus. Changes to the set are made inside edit. Palette colour changes are followed by
 * editFinished, because portraits may share a palette. Import goes through a PictureImport whose
 * special rule takes .bin raw pairs, and export writes either a raw pair or a picture file.
 */
#include "pages/portrait_page.h"

#include <cctype>

#include "pages/import_request.h"
#include "pages/picture_export.h"
#include "pages/portrait_history_state.h"
#include "pages/picture_import.h"
#include "pages/settings.h"
#include "pages/user_interface.h"
#include "rom/backdrops.h"
#include "rom/entry_names.h"
#include "rom/export_pictures.h"
#include "rom/portrait_set.h"

namespace {

bool endsWithBin(const std::string& path)
{
    // A path must have at least one character before the ending, so ".bin" alone is not taken.
    // "PIC.BIN" matches because the last four characters are lowered first.
    if (path.size() <= 4)
        return false;
    std::string ending;
    for (size_t i = path.size() - 4; i < path.size(); ++i)
        ending += char(std::tolower(static_cast<unsigned char>(path[i])));
    return ending == ".bin";
}

} // namespace

PortraitPage::PortraitPage(PageContext context, GameData& data) : EditorPage(context), data_(data)
{
    SnapshotHistory<PortraitHistoryState>::Hooks hooks;
    hooks.capture = [this](const PortraitHistoryState* previous, int focus) {
        return PortraitHistoryState::capture(set(), previous, focus);
    };
    hooks.restore = [this](const PortraitHistoryState& state) { state.restoreInto(set()); };
    hooks.same = [](const PortraitHistoryState& a, const PortraitHistoryState& b) { return a.sameAs(b); };
    // Each step remembers the portrait that was current when it was made.
    hooks.focus = [this] { return currentPortrait_; };
    setHistory(std::make_unique<SnapshotHistory<PortraitHistoryState>>(std::move(hooks)));
}

std::vector<std::string> PortraitPage::portraitNameList()
{
    return {portraitNames.begin(), portraitNames.end()};
}

std::vector<std::string> PortraitPage::paletteNames()
{
    std::vector<std::string> names;
    // The names run "Palette #0" up to one below paletteCount.
    for (int p = 0; p < PortraitSet::paletteCount; ++p)
        names.push_back("Palette #" + std::to_string(p));
    return names;
}

int PortraitPage::paletteItem() const
{
    return set().portrait(currentPortrait_).paletteIndex;
}

void PortraitPage::Initialize()
{
    // Resets the selection, colour and tool, and takes the magnification stored in settings.
    currentPortrait_ = 0;
    selectedColor_ = 0;
    tool_ = EditTool::Brush;
    takeStoredMagnification();
    setInitialized();
    InvalidatePage();
}

void PortraitPage::selectPortrait(int item)
{
    // Out-of-range items are ignored and keep the current portrait.
    if (item < 0 || item >= PortraitSet::portraitCount)
        return;
    currentPortrait_ = item;
    InvalidatePage();
}

// Several portraits may share the palette an edit changed; each shows it at once.
void PortraitPage::editFinished()
{
    for (int p = 0; p < PortraitSet::portraitCount; ++p)
        set().refreshPalette(p);
}

void PortraitPage::selectPalette(int item)
{
    // Choosing the palette already in use is no edit, so no step is recorded.
    if (item < 0 || item >= PortraitSet::paletteCount || item == paletteItem())
        return;
    edit([&] { set().setPaletteIndex(currentPortrait_, item); });
}

void PortraitPage::Clear()
{
    // Cancel leaves the portrait untouched.
    if (!context_.ui.askOkCancel("This will erase the current portrait"))
        return;
    edit([&] { set().clearImage(currentPortrait_); });
}

void PortraitPage::Flip(int vertical)
{
    edit([&] { set().flip(currentPortrait_, vertical); });
}

void PortraitPage::copy()
{
    const auto source = context_.ui.chooseCopySource("Copy portrait image", portraitNameList());
    // A cancelled dialog or an out-of-range choice copies nothing.
    if (!source || *source < 0 || *source >= PortraitSet::portraitCount) {
        markDirty(); // as ever: opening the copy dialog counts as a change
        return;
    }
    edit([&] { set().copyFrom(currentPortrait_, *source); });
}

void PortraitPage::importPicture(const IndexedImage& picture)
{
    edit([&] { set().importImage(currentPortrait_, picture); });
}

bool PortraitPage::importRaw(const std::string& binPath)
{
    OperationResult result;
    // The result is filled inside the edit and reported only after it finishes.
    edit([&] { result = set().importRaw(currentPortrait_, binPath); });
    if (!result.ok)
        context_.ui.tell(result.message, MessageIcon::Error);
    return result.ok;
}

std::unique_ptr<ImportHandler> PortraitPage::importHandler()
{
    PictureImport::Rules rules;
    rules.limits = portraitImportLimits;
    rules.take = [this](const IndexedImage& picture) { importPicture(picture); };
    // A non-.bin path returns nullopt so it is loaded as a picture. A .bin path's importRaw result
    // decides whether the dialog closes.
    rules.takeSpecial = [this](const std::string& path) -> std::optional<bool> {
        if (!endsWithBin(path))
            return std::nullopt;
        return importRaw(path);
    };
    // The handler keeps a pointer to the setting, so every preview and accept reads its current
    // value.
    rules.keepColourOrder = &context_.settings.keepColorOrder;
    return std::make_unique<PictureImport>(std::move(rules), context_.backdrops, context_.ui);
}

void PortraitPage::Import()
{
    ImportRequest request;
    request.title = "Import Portrait";
    request.filters = {{"Supported images formats (*.png, *.bmp, *.pcx, *.gif)", "*.png;*.bmp;*.pcx;*.gif"},
                       {"*.bin+*.pal", "*.bin"},
                       {"All files (*.*)", "*.*"}};
    // The handler must outlive the dialog, which uses it by reference.
    const auto handler = importHandler();
    context_.ui.runImportDialog(request, *handler);
    markDirty();
}

void PortraitPage::Export()
{
    // The default file name is the portrait's name with .png. The dialog may change both the path
    // and the type.
    std::string path = std::string(portraitNames[size_t(currentPortrait_)]) + ".png";
    ExportFileType type = ExportFileType::Png;
    if (!context_.ui.showExportDialog("Export portrait", path, type, true))
        return;
    // Bin writes the game's raw pair. Every other type goes through the picture exporter at 40 by
    // 40.
    if (type == ExportFileType::Bin) {
        const OperationResult result = set().exportRaw(currentPortrait_, path);
        if (!result.ok)
            context_.ui.tell(result.message, MessageIcon::Warning);
        return;
    }
    const IndexedImage picture = portraitPicture(set(), currentPortrait_);
    exportPicture(context_.ui, picture, path, type, side, side);
}

OperationResult PortraitPage::Save(RomImage& rom)
{
    return set().save(rom);
}

std::string PortraitPage::saveErrorMessage() const
{
    return portrait_messages::saveError;
}

const IndexedImage& PortraitPage::viewPicture() const
{
    return set().portrait(currentPortrait_).image;
}

RgbColor PortraitPage::paletteColour(int index) const
{
    // The mask keeps the index within 0 to 15; for example, 17 reads colour 1.
    return set().paletteOf(currentPortrait_)[size_t(index & 15)];
}

void PortraitPage::storePaletteColour(int index, RgbColor colour)
{
    set().palette(paletteItem())[size_t(index & 15)] = colour;
    // The colour was written into the palette the current portrait uses. Refreshing every portrait
    // shows it on all that share that palette.
    editFinished();
}

void PortraitPage::paintPixel(int x, int y, uint8_t index)
{
    IndexedImage& picture = set().portrait(currentPortrait_).image;
    // Paints outside the picture, or on a picture without pixels, are dropped.
    if (picture.hasPixels() && picture.contains(x, y))
        picture.setPixel(x, y, index);
}

// Sets the transparent colour directly, without going through edit.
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
    // The surface is rebuilt only when its width differs from the portrait side.
    if (preview.width != side)
        preview = Surface(side, side);
    viewPicture().Draw(preview, &context_.backdrops.smallBackdrop, side, side);
}

IndexedImage PortraitPage::clipboardPicture() const
{
    // The same picture export produces, so a copy and a saved file match.
    return portraitPicture(set(), currentPortrait_);
}
