/*
 * Implements the page that both the Monsters and Espers tabs show. tab_ chooses which part of the
 * monster set the entry list covers, entryForItem maps list items to set entries, and itemForEntry
 * maps back. Each setting change (image slot, palette, size, colour depth, new image) is one undo
 * step through edit, with the entry number as the history focus. listsRevision_ is raised whenever
 * the entry or image lists must be filled again. monsterControls gathers what the controls show
 * for the current entry.
 */
#include "pages/entries/monster_page.h"

#include <memory>

#include "image/figure_mask.h"
#include "pages/link/link_name_number.h"
#include "pages/document/rom_information.h"
#include "pages/document/settings.h"
#include "pages/framework/document_page_history.h"
#include "rom/document/game_document.h"
#include "pages/user_interface.h"
#include "rom/backgrounds/backdrops.h"
#include "rom/entry_names.h"
#include "rom/exchange/export_pictures.h"
#include "rom/exchange/import_target.h"
#include "rom/monsters/monster_set.h"
#include "rom/monsters/monster_snapshot.h"

namespace {

// Espers follow the monsters in the set's numbering.
constexpr int firstEsper = MonsterSet::monsterCount;
// Entry 400 sits among the espers but is not one; the esper list skips it.
constexpr int skippedEsperEntry = 400;
// The extra minus one leaves entry 400 out of the esper list.
constexpr int esperItems = MonsterSet::entryCount - firstEsper - 1;

const char* const noFreeSlotMessage =
    "All 450 image slots are in use. Give this entry the image of another entry, save the ROM, and try again.";

} // namespace

namespace {

// The import title names the tab's kind of entry (see importTitle).
PageTexts monsterTexts()
{
    return {.exportTitle = "Export monster",
            .clearQuestion = "This will erase the current monster's picture",
            .copyTitle = "Copy monster image"};
}

} // namespace

MonsterPage::MonsterPage(PageContext context, GameDocument& document) : EditorPage(context, monsterTexts(), document.sets())
{
    setHistory(std::make_unique<DocumentPageHistory<int>>(document.history(), *this, DataSet::Monsters,
                                                                 [this] { stepShown(); }));
}

void MonsterPage::showHistoryFocus(const int& entry)
{
    // The tab follows from the entry number, so undoing an esper's edit switches the page to the
    // esper list.
    tab_ = entry < firstEsper ? PictureKind::Monster : PictureKind::Esper;
    currentEntry_ = entry;
    entryItem_ = itemForEntry(tab_, entry);
    ++listsRevision_;
}

int MonsterPage::entryForItem(PictureKind tab, int item)
{
    if (tab != PictureKind::Esper)
        return item;
    // Items at or past the skipped entry move up by one, e.g. item 400 - firstEsper maps to entry
    // 401.
    return firstEsper + item + (firstEsper + item >= skippedEsperEntry ? 1 : 0);
}

int MonsterPage::itemForEntry(PictureKind tab, int entry)
{
    if (tab != PictureKind::Esper)
        return entry;
    // Inverse of entryForItem: entries after 400 move down by one.
    return entry - firstEsper - (entry > skippedEsperEntry ? 1 : 0);
}

MonsterGraphic& MonsterPage::entry()
{
    return set().graphic(currentEntry_);
}

const MonsterGraphic& MonsterPage::entry() const
{
    return set().graphic(currentEntry_);
}

int MonsterPage::itemCount(PictureKind tab)
{
    return tab == PictureKind::Monster ? MonsterSet::monsterCount : esperItems;
}

std::vector<std::string> MonsterPage::entryNames() const
{
    std::vector<std::string> names;
    const int count = itemCount(tab_);
    for (int item = 0; item < count; ++item)
        names.push_back(numberedName(item, set().graphic(entryForItem(tab_, item)).name));
    return names;
}

std::vector<std::string> MonsterPage::imageNames() const
{
    // Each slot is named after the first named entry that shows it.
    std::vector<int> firstUser(size_t(set().slotCount()), -1);
    // Walking down from the last named entry leaves each slot with its lowest entry number; slot
    // numbers at or past slotCount are ignored.
    for (int e = MonsterSet::namedCount - 1; e >= 0; --e) {
        const int slot = set().graphic(e).slotIndex;
        if (slot < set().slotCount())
            firstUser[size_t(slot)] = e;
    }
    std::vector<std::string> names;
    for (int v = 0; v < set().slotCount(); ++v) {
        std::string name = "Image " + std::to_string(v);
        // A slot shown by no named entry keeps only its number.
        if (firstUser[size_t(v)] >= 0)
            name += " - " + set().graphic(firstUser[size_t(v)]).name;
        names.push_back(std::move(name));
    }
    return names;
}

int MonsterPage::paletteCount() const
{
    return MonsterSet::paletteCount;
}

std::vector<std::string> MonsterPage::copySourceNames() const
{
    std::vector<std::string> names;
    for (int e = 0; e < MonsterSet::namedCount; ++e)
        names.push_back(set().graphic(e).name);
    return names;
}

void MonsterPage::initialize()
{
    // Resets the tool and colour, takes the stored magnification, then shows the tab's first item.
    tool_ = EditTool::Brush;
    selectedColor_ = 0;
    takeStoredMagnification();
    fillEntryList();
    showSelectedEntry();
    setInitialized();
}

void MonsterPage::refresh()
{
    fillEntryList();
    showSelectedEntry();
}

void MonsterPage::showRestoredData()
{
    ++listsRevision_;
    EditorPage::showRestoredData();
}

void MonsterPage::fillEntryList()
{
    ++listsRevision_;
    // Always returns to the tab's first item.
    entryItem_ = 0;
    currentEntry_ = entryForItem(tab_, 0);
}

void MonsterPage::showTab(PictureKind tab)
{
    // Any kind other than Esper shows monsters. Before initialization only the tab is recorded,
    // and initialize fills the list for it.
    tab_ = tab == PictureKind::Esper ? PictureKind::Esper : PictureKind::Monster;
    if (!isInitialized())
        return;
    fillEntryList();
    selectEntry(0);
}

void MonsterPage::selectEntry(int item)
{
    const int count = tab_ == PictureKind::Monster ? MonsterSet::monsterCount : esperItems;
    if (item < 0 || item >= count)
        return;
    entryItem_ = item;
    currentEntry_ = entryForItem(tab_, item);
    showSelectedEntry();
}

void MonsterPage::showSelectedEntry()
{
    fitViewToPicture();
    invalidatePage();
}

void MonsterPage::selectImage(int item)
{
    // Out-of-range slots and the slot already shown are ignored; otherwise the change is one undo
    // step.
    if (item < 0 || item >= set().slotCount() || item == entry().slotIndex)
        return;
    edit("Change Image", [&] { entry().setSlot(item); });
}

void MonsterPage::selectPalette(int item)
{
    if (item < 0 || item >= MonsterSet::paletteCount || item == entry().paletteIndex)
        return;
    edit("Change Palette", [&] { entry().setPaletteIndex(item); });
}

void MonsterPage::selectSize(int item)
{
    // Item 1 is large, item 0 small.
    const bool large = item == 1;
    if (item < 0 || item > 1 || large == entry().isLarge())
        return;
    edit("Change Size", [&] { entry().setLarge(large); });
}

void MonsterPage::selectDepth(int item)
{
    // Item 1 means 16 colours, item 0 means 8.
    const int colours = item == 1 ? 16 : 8;
    if (item < 0 || item > 1 || colours == entry().colourCount())
        return;
    edit("Change Colour Depth", [&] { entry().setColourCount(colours); });
}

void MonsterPage::newImage()
{
    // The check runs before edit, so a full set adds no undo step.
    if (set().slotCount() >= MonsterSet::maxSlots) {
        context_.ui.tell(noFreeSlotMessage, MessageIcon::Warning);
        return;
    }
    edit("New Image", [&] { entry().newImage(); });
}

PictureId MonsterPage::shownPictureId() const
{
    // The monster kind numbers every entry of the set, the espers' too.
    return {PictureKind::Monster, currentEntry_};
}

std::string MonsterPage::importTitle() const
{
    return std::string("Import ") + (tab_ == PictureKind::Monster ? "Monster" : "Esper");
}

PictureImport::Rules MonsterPage::importRules()
{
    PictureImport::Rules rules;
    rules.target = monsterImportTarget(set(), currentEntry_);
    // Beside the picture's own size and colours, how the entry will store it.
    rules.describe = [](const IndexedImage& picture, ImportPreview& shown) {
        // Over 8 colours is stored with 16, and over 64 on either side is stored at 128x128; e.g.
        // a 64x80 picture is stored 128x128.
        shown.colourLabel += picture.colorCount > 8 ? ", stored with 16" : ", stored with 8";
        shown.sizeLabel += (picture.width <= 64 && picture.height <= 64) ? ", stored 64x64" : ", stored 128x128";
        if (!hasFigurePixel(picture))
            shown.note += std::string(shown.note.empty() ? "" : " ") +
                          "No figure pixel: every pixel is colour 0, which the game shows as transparent.";
    };
    return rules;
}

std::string MonsterPage::linkName() const
{
    const bool esper = tab_ == PictureKind::Esper;
    // The number is the item in the shown tab, so espers are numbered from 0.
    return (esper ? "esper-" : "monster-") + linkNameNumber(itemForEntry(tab_, currentEntry_), 3);
}

std::string MonsterPage::exportName() const
{
    return entry().name;
}

void MonsterPage::showSaved()
{
    // The saved set has its unused slots and molds dropped and its slots numbered
    // afresh: the same pictures, whose lists are filled again.
    ++listsRevision_;
    // A refit follows because the entry's picture may now come from a renumbered slot.
    fitViewToPicture();
    invalidatePage();
}

MonsterControls MonsterPage::monsterControls() const
{
    MonsterControls shown;
    const MonsterGraphic& shownEntry = entry();
    shown.entryItem = entryItem_;
    shown.imageItem = shownEntry.slotIndex;
    shown.paletteItem = shownEntry.paletteIndex;
    shown.sizeItem = shownEntry.isLarge() ? 1 : 0;
    shown.depthItem = shownEntry.colourCount() == 16 ? 1 : 0;
    shown.moldLabel = "Mold: " + std::to_string(shownEntry.moldIndex());
    const int64_t free = set().freeSpace();
    shown.freeSpaceLabel = "Free Space: " + std::to_string(free);
    // A negative free space means the data does not fit.
    shown.freeSpaceFits = free >= 0;
    shown.freeSpaceDetail = monsterRoomText(set());
    return shown;
}

const IndexedImage& MonsterPage::viewPicture() const
{
    return entry().picture();
}

int MonsterPage::pictureWidth() const
{
    // Pictures are square: 128 when large, otherwise 64.
    return entry().isLarge() ? 128 : 64;
}

int MonsterPage::pictureHeight() const
{
    return pictureWidth();
}

int MonsterPage::colourCount() const
{
    return entry().colourCount();
}

RgbColor MonsterPage::paletteColour(int index) const
{
    return entry().paletteColour(index);
}

void MonsterPage::paintPixel(int x, int y, uint8_t index)
{
    entry().setPixel(x, y, index);
}

void MonsterPage::makeTransparent(int index)
{
    entry().setTransparentColour(index);
}

uint8_t& MonsterPage::storedMagnification()
{
    return context_.settings.tab1Mag;
}

void MonsterPage::renderPreview(Surface& preview)
{
    // Only the width is compared before the surface is replaced with a square one.
    if (preview.width != previewSide)
        preview = Surface(previewSide, previewSide);
    // Drawn over the small backdrop, filling previewSide in both directions.
    entry().picture().Draw(preview, &context_.backdrops.smallBackdrop, previewSide, previewSide);
}

IndexedImage MonsterPage::exportedPicture() const
{
    return monsterExportPicture(entry());
}
