#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pages/editor_page.h"
#include "pages/game_data.h"
#include "pages/import_handler.h"

class PortraitSet;

// The Portraits tab: 19 portraits of 40x40 in 16 colours, drawn with 19 palettes that
// several portraits may share, exchanged as picture files or as the game's raw pair
// of a tile file and a palette file.
class PortraitPage : public EditorPage {
public:
    static constexpr int side = 40;

    PortraitPage(PageContext context, GameData& data);

    void Clear() override;
    void Export() override;
    void Flip(int vertical) override;
    void Import() override;
    void Initialize() override;
    OperationResult Save(RomImage& rom) override;
    std::string saveErrorMessage() const override;

    void selectPortrait(int item);
    void selectPalette(int item);
    void copy();

    static std::vector<std::string> portraitNameList();
    static std::vector<std::string> paletteNames();
    int currentPortrait() const { return currentPortrait_; }
    int paletteItem() const;

    std::unique_ptr<ImportHandler> importHandler() override;
    IndexedImage clipboardPicture() const override;
    void importPicture(const IndexedImage& picture);
    // The raw pair; false (after telling the user) when the tile file cannot be read.
    bool importRaw(const std::string& binPath);

protected:
    const IndexedImage& viewPicture() const override;
    int colourCount() const override { return 16; }
    RgbColor paletteColour(int index) const override;
    void storePaletteColour(int index, RgbColor colour) override;
    void paintPixel(int x, int y, uint8_t index) override;
    void makeTransparent(int index) override;
    uint8_t& storedMagnification() override;
    void renderPreview(Surface& preview) override;
    void showFocus(int focus) override { currentPortrait_ = focus; }
    void editFinished() override;

private:

    PortraitSet& set() { return data_.portraits(); }
    const PortraitSet& set() const { return data_.portraits(); }

    GameData& data_;
    int currentPortrait_ = 0;
};
