#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pages/framework/editor_page.h"
#include "rom/document/game_data.h"
#include "pages/framework/history_page.h"
#include "pages/exchange/import_handler.h"

class GameDocument;

class PortraitSet;

// The Portraits tab: 19 portraits of 40x40 in 16 colours, drawn with 19 palettes that
// several portraits may share, exchanged as picture files or as the game's raw pair
// of a tile file and a palette file.
class PortraitPage : public EditorPage, public HistoryPage<int> {
public:
    static constexpr int side = 40;

    PortraitPage(PageContext context, GameDocument& document);

    void initialize() override;

    void selectPortrait(int item);
    void selectPalette(int item);

    static std::vector<std::string> portraitNameList();
    int currentPortrait() const { return currentPortrait_; }
    int paletteItem() const;

    IndexedImage exportedPicture() const override;
    std::string linkName() const override;
    // The raw pair; false (after telling the user) when the tile file cannot be read.
    bool importRaw(const std::string& binPath);

protected:
    const IndexedImage& viewPicture() const override;
    int pictureWidth() const override { return Portrait::side; }
    int pictureHeight() const override { return Portrait::side; }
    int colourCount() const override { return 16; }
    RgbColor paletteColour(int index) const override;
    void paintPixel(int x, int y, uint8_t index) override;
    void makeTransparent(int index) override;
    uint8_t& storedMagnification() override;
    void renderPreview(Surface& preview) override;
    PictureImport::Rules importRules() override;
    std::string exportName() const override;
    void exportRaw(const std::string& binPath) override;
    std::vector<std::string> copySourceNames() const override { return portraitNameList(); }
    int paletteCount() const override;
    PictureId shownPictureId() const override;
    int listedCount() const override { return PortraitSet::portraitCount; }
    PictureId listedPicture(int item) const override { return {PictureKind::Portrait, item}; }
    int listedItem() const override { return currentPortrait_; }
    void showListed(int item) override { selectPortrait(item); }

private:
    // The history's focus is the portrait an edit is made on.
    int historyFocus() const override { return currentPortrait_; }
    void showHistoryFocus(const int& portrait) override { currentPortrait_ = portrait; }

    PortraitSet& set() { return data_.portraits(); }
    const PortraitSet& set() const { return data_.portraits(); }

    int currentPortrait_ = 0;
    mutable IndexedImage shown_; // the picture viewPicture composed last
};
