#include "rom/monsters/monster_graphic.h"

#include <algorithm>
#include <cstring>

#include "rom/monsters/monster_set.h"

namespace {

int gridOf(bool isLarge)
{
    return isLarge ? 16 : 8;
}

// Depth bits the stored form keeps: 3 for 8 colours, 4 for 16.
uint8_t depthMask(int colourCount)
{
    return colourCount == 8 ? 0x07 : 0x0F;
}

// The first palette an entry of this depth can start at and still find all its
// colours in the table: a 16-colour entry uses two palettes.
int lastFirstPalette(int colourCount)
{
    return MonsterSet::paletteCount - (colourCount == 8 ? 1 : 2);
}

} // namespace

GraphicsSlot& MonsterGraphic::slot()
{
    return set_->slots[slotIndex];
}

const GraphicsSlot& MonsterGraphic::slot() const
{
    return set_->slots[slotIndex];
}

uint8_t MonsterGraphic::colourCount() const
{
    return slot().colourCount == 8 ? 8 : 16;
}

int MonsterGraphic::moldIndex() const
{
    return slot().moldIndex;
}

bool MonsterGraphic::isLarge() const
{
    return slot().isLarge;
}

RgbColor MonsterGraphic::paletteColour(int colourIndex) const
{
    // Another entry showing the slot may have made it 16 colours deep since this one
    // chose its palette: the colours are then read from the last palette that holds
    // them all, as the save writes the record.
    return set_ ? set_->palettes(std::min(paletteIndex, lastFirstPalette(colourCount())), colourIndex) : RgbColor{};
}

const IndexedImage& MonsterGraphic::picture() const
{
    return set_->composedPicture(*this);
}

void MonsterGraphic::keepPaletteInTable()
{
    paletteIndex = std::clamp(paletteIndex, 0, lastFirstPalette(colourCount()));
}

IndexedImage& MonsterGraphic::editedPicture()
{
    return set_->slotPictureToChange(slotIndex);
}

IndexedImage& MonsterGraphic::blankPicture()
{
    IndexedImage& picture = set_->slotPictureToChange(slotIndex);
    picture.Create(side(), side());
    return picture;
}

void MonsterGraphic::store()
{
    set_->storeSlotPicture(slotIndex);
}

void MonsterGraphic::updateMold()
{
    findMold(editedPicture());
    store();
}

void MonsterGraphic::findMold(const IndexedImage& picture)
{
    const int grid = gridOf(isLarge());
    Cells cells{};
    const int scanWidth = std::min(picture.hasPixels() ? picture.width : 0, grid * 8);
    const int scanHeight = std::min(picture.hasPixels() ? picture.height : 0, grid * 8);
    const int wholeTiles = scanWidth / 8;
    for (int y = 0; y < scanHeight; ++y) {
        const uint8_t* row = picture.pixels.data() + size_t(y) * size_t(picture.width);
        uint8_t* cellRow = cells.data() + (y / 8) * grid;
        // Eight pixels of a tile row at a time: any non-zero byte marks the tile.
        for (int column = 0; column < wholeTiles; ++column) {
            uint64_t eight;
            std::memcpy(&eight, row + column * 8, 8);
            if (eight)
                cellRow[column] = 1;
        }
        for (int x = wholeTiles * 8; x < scanWidth; ++x) {
            if (row[x])
                cellRow[x / 8] = 1;
        }
    }
    takeMold(cells);
}

void MonsterGraphic::takeMold(Cells cells)
{
    slot().moldIndex = set_->moldFor(isLarge(), cells);
}

uint8_t MonsterGraphic::getPixel(int x, int y) const
{
    const IndexedImage& picture = set_->slotPicture(slotIndex);
    if (!picture.hasPixels() || !picture.contains(x, y))
        return 0;
    return picture.pixel(x, y);
}

int MonsterGraphic::setPixel(int x, int y, uint8_t index)
{
    IndexedImage& picture = editedPicture();
    if (picture.hasPixels() && picture.contains(x, y))
        picture.setPixel(x, y, uint8_t(index & depthMask(colourCount())));
    findMold(picture);
    store();
    return moldIndex();
}

void MonsterGraphic::setPaletteIndex(int newPaletteIndex)
{
    paletteIndex = newPaletteIndex;
    keepPaletteInTable();
}

void MonsterGraphic::setColourCount(int newColourCount)
{
    if (newColourCount != 8 && newColourCount != 16)
        return;
    // The picture as stored so far, stored again at the new depth in the same mold.
    const IndexedImage& picture = editedPicture();
    slot().colourCount = uint8_t(newColourCount);
    keepPaletteInTable();
    set_->encodeSlot(slotIndex, picture);
}

void MonsterGraphic::setLarge(bool large)
{
    // The picture at its old size, stored at the new one in the mold of its tiles.
    const IndexedImage& picture = editedPicture();
    slot().isLarge = large;
    findMold(picture);
    set_->encodeSlot(slotIndex, picture);
}

bool MonsterGraphic::setSlot(int newSlotIndex)
{
    if (newSlotIndex < 0 || newSlotIndex >= set_->slotsUsed)
        return false;
    slotIndex = uint16_t(newSlotIndex);
    keepPaletteInTable();
    return true;
}

bool MonsterGraphic::newImage()
{
    if (set_->slotsUsed >= MonsterSet::maxSlots)
        return false;
    const bool large = isLarge();
    const uint8_t colours = colourCount();
    GraphicsSlot& fresh = set_->slots[size_t(set_->slotsUsed)];
    fresh = GraphicsSlot{};
    fresh.isLarge = large;
    fresh.colourCount = colours;
    slotIndex = uint16_t(set_->slotsUsed++);
    blankPicture();
    updateMold();
    return true;
}

void MonsterGraphic::clearImage()
{
    blankPicture();
    updateMold();
}

void MonsterGraphic::copyFrom(int entryIndex)
{
    if (entryIndex < 0 || entryIndex >= MonsterSet::entryCount)
        return;
    const MonsterGraphic& source = set_->graphics[size_t(entryIndex)];
    if (source.slotIndex == slotIndex)
        return;
    const GraphicsSlot& sourceSlot = source.slot();
    slot().moldIndex = sourceSlot.moldIndex;
    slot().colourCount = sourceSlot.colourCount == 8 ? 8 : 16;
    slot().isLarge = sourceSlot.isLarge;
    keepPaletteInTable();

    // Through a copy: the two palette ranges may overlap.
    const int colours = colourCount();
    std::array<RgbColor, 16> copied{};
    for (int i = 0; i < colours; ++i)
        copied[size_t(i)] = source.paletteColour(i);
    for (int i = 0; i < colours; ++i)
        set_->palettes(paletteIndex, i) = copied[size_t(i)];

    IndexedImage& picture = blankPicture();
    const IndexedImage& from = set_->slotPicture(source.slotIndex);
    const uint8_t mask = depthMask(colours);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.setPixel(x, y, from.contains(x, y) ? uint8_t(from.pixel(x, y) & mask) : uint8_t(0));
    set_->encodeSlot(slotIndex, picture);
}

bool MonsterGraphic::importImage(const IndexedImage& source)
{
    if (!source.hasPixels() || source.width > 128 || source.height > 128 || source.colorCount > 16)
        return false;
    slot().isLarge = source.width > 64 || source.height > 64;
    slot().colourCount = source.colorCount > 8 ? 16 : 8;
    keepPaletteInTable();
    const int colours = colourCount();
    for (int i = 0; i < colours; ++i)
        set_->palettes(paletteIndex, i) = source.palette[size_t(i)];
    IndexedImage& picture = blankPicture();
    const uint8_t mask = depthMask(colours);
    for (int y = 0; y < std::min(picture.height, source.height); ++y)
        for (int x = 0; x < std::min(picture.width, source.width); ++x)
            picture.setPixel(x, y, uint8_t(source.pixel(x, y) & mask));
    // The current mold may belong to the other size's table, so the mold is found
    // for the new picture before it is stored.
    updateMold();
    return true;
}

void MonsterGraphic::flip(FlipDirection direction)
{
    editedPicture().Flip(direction, true);
    updateMold();
}

void MonsterGraphic::setTransparentColour(int colourIndex)
{
    IndexedImage& picture = editedPicture();
    if (colourIndex <= 0 || colourIndex >= colourCount() || !picture.hasPixels())
        return;
    // Tiles the mold does not store are transparent in the game; they stay so once
    // the two colours have traded places.
    const uint8_t* cells = set_->moldCells(isLarge(), moldIndex());
    const int grid = gridOf(isLarge());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int column = x / 8;
            const int row = y / 8;
            const bool stored = cells && column < grid && row < grid && cells[row * grid + column];
            if (!stored)
                picture.setPixel(x, y, uint8_t(colourIndex));
        }
    }
    picture.SwapColors(0, colourIndex);
    std::swap(set_->palettes(paletteIndex, 0), set_->palettes(paletteIndex, colourIndex));
    updateMold();
}

MonsterGraphic::PixelExtent MonsterGraphic::usedExtent() const
{
    const uint8_t* cells = set_ ? set_->moldCells(isLarge(), moldIndex()) : nullptr;
    if (!cells)
        return {};
    const int grid = gridOf(isLarge());
    int lastColumn = -1;
    int lastRow = -1;
    for (int cell = 0; cell < grid * grid; ++cell) {
        if (cells[cell]) {
            lastColumn = std::max(lastColumn, cell % grid);
            lastRow = std::max(lastRow, cell / grid);
        }
    }
    return {8 * (lastColumn + 1), 8 * (lastRow + 1)};
}
