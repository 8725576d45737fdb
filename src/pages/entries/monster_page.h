#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pages/framework/editor_page.h"
#include "rom/picture_kind.h"
#include "rom/document/game_data.h"
#include "pages/framework/history_page.h"
#include "pages/exchange/import_handler.h"

class GameDocument;

class MonsterSet;
struct MonsterGraphic;

// What the monster page's own controls show besides the shared ones.
struct MonsterControls {
    int entryItem = 0;
    int imageItem = 0;
    int paletteItem = 0;
    int sizeItem = 0;  // 0 "64x64", 1 "128x128"
    int depthItem = 0; // 0 "8 Colors", 1 "16 Colors"
    std::string moldLabel;
    std::string freeSpaceLabel;
    bool freeSpaceFits = true; // the check mark; false shows the prohibition sign
    // The free-space line's detail: bytes used and free for graphics and molds.
    std::string freeSpaceDetail;
};

// The page of the Monsters and Espers tabs: one entry of the monster set at a time,
// its stored graphic (slot), palette, size and depth, and the free room left for the
// packed graphics. Every change is stored into the entry's slot at once, and the
// picture shown is composed from the slot and the palette whenever it is drawn.
class MonsterPage : public EditorPage, public HistoryPage<int> {
public:
    static constexpr int previewSide = 128;

    MonsterPage(PageContext context, GameDocument& document);

    void initialize() override;
    void refresh() override;
    void showRestoredData() override;
    void showSaved() override;

    // The Monsters tab lists the monsters, the Espers tab the espers (any other tab
    // counts as Monsters); showing a tab selects its first entry.
    void showTab(PictureKind tab);
    void selectEntry(int item);
    void selectImage(int item);
    void selectPalette(int item);
    void selectSize(int item);
    void selectDepth(int item);
    void newImage();

    std::vector<std::string> entryNames() const;
    std::vector<std::string> imageNames() const;
    MonsterControls monsterControls() const;

    // The tab whose list the page shows: Monsters or Espers. An undo or redo shows
    // the entry it changed, and with it that entry's tab.
    PictureKind tab() const { return tab_; }
    // Grows whenever the entry or image list may read differently, so the window
    // builds the names only then and not on every stroke.
    int listsRevision() const { return listsRevision_; }
    int currentEntry() const { return currentEntry_; }
    // The entry shown by list item `item` of a tab's list, and back.
    static int entryForItem(PictureKind tab, int item);
    // How many entries the tab's list shows.
    static int itemCount(PictureKind tab);
    static int itemForEntry(PictureKind tab, int entry);
    IndexedImage exportedPicture() const override;
    std::string linkName() const override;

protected:
    const IndexedImage& viewPicture() const override;
    int pictureWidth() const override;
    int pictureHeight() const override;
    int colourCount() const override;
    RgbColor paletteColour(int index) const override;
    void paintPixel(int x, int y, uint8_t index) override;
    void makeTransparent(int index) override;
    uint8_t& storedMagnification() override;
    void renderPreview(Surface& preview) override;
    void editFinished() override { ++listsRevision_; }
    PictureId shownPictureId() const override;
    int listedCount() const override { return itemCount(tab_); }
    PictureId listedPicture(int item) const override { return {PictureKind::Monster, entryForItem(tab_, item)}; }
    int listedItem() const override { return entryItem_; }
    void showListed(int item) override { selectEntry(item); }
    std::string importTitle() const override;
    PictureImport::Rules importRules() override;
    std::string exportName() const override;
    std::vector<std::string> copySourceNames() const override;
    int paletteCount() const override;

private:
    // The history's focus is the entry an edit is made on; showing it shows its tab.
    int historyFocus() const override { return currentEntry_; }
    void showHistoryFocus(const int& entry) override;
    MonsterGraphic& entry();
    const MonsterGraphic& entry() const;
    void fillEntryList();
    void showSelectedEntry();

    MonsterSet& set() { return data_.monsters(); }
    const MonsterSet& set() const { return data_.monsters(); }

    PictureKind tab_ = PictureKind::Monster;
    int entryItem_ = 0;
    int currentEntry_ = 0;
    int listsRevision_ = 0;
};
