#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "image/indexed_image.h"

class MonsterSet;
struct GraphicsSlot;

// One monster or esper battle sprite: which stored graphic (slot) it shows and which
// palette of the set's table it is drawn with. The slot owns the pixels and how they
// are stored (mold, size, depth), so every entry showing a slot shows its latest
// form; the palette stays in the table. The picture is composed from both when asked.
// Every operation below that changes the picture stores it into the slot at once.
struct MonsterGraphic {
    struct PixelExtent {
        int width = 0;
        int height = 0;
    };

    std::string name;          // up to 10 characters; empty for the four unnamed entries
    uint16_t slotIndex = 0;
    int paletteIndex = 0;      // first palette of the 768; kept so every colour used is in the table
    uint16_t romPointer = 0;   // graphics pointer of the record as read

    MonsterGraphic() = default;
    MonsterGraphic(const MonsterGraphic&) = delete;
    MonsterGraphic& operator=(const MonsterGraphic&) = delete;

    // How the slot stores the picture: 8 or 16 colours, the mold, 64x64 or 128x128.
    uint8_t colourCount() const;
    int moldIndex() const;
    bool isLarge() const;

    // The picture the entry shows: its slot's pixels (64x64 or 128x128, indices
    // 0 .. colourCount - 1) in its palette's colours. The reference stays valid until
    // the set changes or another entry showing the same slot is asked for its picture.
    const IndexedImage& picture() const;

    // Points the slot's mold at the first mold equal to the tiles holding a non-zero
    // pixel (the top-left tile when there is none), appending a new mold when none
    // matches, and stores the picture.
    void updateMold();

    uint8_t getPixel(int x, int y) const;
    // Sets the pixel when it is inside the picture (index bits above the depth are
    // dropped, as the stored form drops them), stores the picture and returns the new
    // moldIndex.
    int setPixel(int x, int y, uint8_t index);
    void setPaletteIndex(int newPaletteIndex);
    void setColourCount(int newColourCount);
    void setLarge(bool large);
    // Shows another stored graphic; false (nothing changed) for a slot not in the set.
    bool setSlot(int newSlotIndex);
    // Gives the entry a blank graphic in a slot of its own, of the size and depth it
    // had; false (nothing changed) when every slot is taken.
    bool newImage();
    void clearImage();
    void copyFrom(int entryIndex);
    // Takes a picture of at most 128x128 pixels and 16 colours; false (nothing
    // changed) for anything else.
    bool importImage(const IndexedImage& source);
    void flip(FlipDirection direction);
    void setTransparentColour(int colourIndex);
    // Width and height of the block of tiles the mold stores, from the top left.
    PixelExtent usedExtent() const;

    // Colour i of the entry's palette in the set's table.
    RgbColor paletteColour(int colourIndex) const;

private:
    friend class MonsterSet;

    // One byte per cell of the 16 x 16 grid (the first 64 for a small picture), 1 for
    // a tile holding a non-zero pixel.
    using Cells = std::array<uint8_t, 256>;

    GraphicsSlot& slot();
    const GraphicsSlot& slot() const;
    int side() const { return isLarge() ? 128 : 64; }
    // The slot's picture to change in place; store() or storeAs() writes it back.
    IndexedImage& editedPicture();
    // A blank picture of the slot's size, to change in place and store.
    IndexedImage& blankPicture();
    // Stores the slot's picture (as changed in place) with the slot's mold.
    void store();
    // updateMold for the given picture and size, without storing.
    void findMold(const IndexedImage& picture);
    // updateMold for tiles already known.
    void takeMold(Cells cells);
    void keepPaletteInTable();

    MonsterSet* set_ = nullptr;
};
