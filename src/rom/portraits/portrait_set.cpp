/*
 * Moves the portrait set between the ROM and memory: palettes of SNES colour words, one palette
 * index per portrait (split across two ROM places), and 800-byte tile blocks whose tile order is
 * set by tileOrder. load fills palettes and clamped indices, then decodes each block into a 40x40
 * indexed image. save encodes blocks in the same order and writes everything back. The editing
 * methods change a portrait's pixels and the shared palette it names. Raw export and import
 * exchange one block and its .pal file. snapshot and restore carry the whole state for undo.
 */
#include "file/utf8_path.h"
#include "rom/portraits/portrait_set.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "file/file_read.h"
#include "file/file_write.h"
#include "image/file_error.h"
#include "rom/portraits/portrait_snapshot.h"
#include "rom/exchange/raw_pair.h"
#include "rom/rom_image.h"
#include "rom/snes_color.h"
#include "rom/tile_codec.h"


// Entry t gives the cell of the 5x5 tile grid that the block's t-th 32-byte tile fills; for
// example, tile 8 goes to column 4, row 0, the top right corner.
const std::array<PortraitSet::GridPosition, Portrait::tileCount> PortraitSet::tileOrder = {{
    {0, 0}, {1, 0}, {2, 0}, {3, 0},         // 0-3: top row
    {0, 2}, {1, 2}, {2, 2}, {3, 2},         // 4-7: third row
    {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, // 8-12: right-hand column
    {0, 4}, {1, 4}, {2, 4},                 // 13-15: bottom row
    {0, 1}, {1, 1}, {2, 1}, {3, 1},         // 16-19: second row
    {0, 3}, {1, 3}, {2, 3}, {3, 3},         // 20-23: fourth row
    {3, 4},                                 // 24
}};

namespace {

constexpr int coloursPerPalette = 16;
// Each colour is one two-byte word, low byte first, so a palette file is 32 bytes.
constexpr size_t paletteFileSize = coloursPerPalette * 2;
constexpr size_t paletteAreaSize = PortraitSet::paletteCount * paletteFileSize; // 608
// That is 19 * 800 = 15200 bytes, all of which save writes; load reads 25 blocks (20000 bytes) but
// decodes only the first 19.
constexpr size_t tileAreaSize = PortraitSet::portraitCount * Portrait::blockSize;
// The tile area the game reserves holds 25 blocks; the load reads it whole.
constexpr size_t tileAreaRead = 25 * Portrait::blockSize;

// Maps an out-of-range index to the nearest valid one (-3 gives 0, 25 gives 18), so the accessors
// never index past the array; they act on an edge portrait instead.
int clampPortrait(int index)
{
    return std::clamp(index, 0, PortraitSet::portraitCount - 1);
}

// Reads 16 words (32 bytes), taking byte 2i as the low byte and byte 2i+1 as the high byte of
// colour i.
void coloursFromWords(const uint8_t* words, std::array<RgbColor, 16>& colours)
{
    for (int i = 0; i < coloursPerPalette; ++i)
        colours[size_t(i)] = snesToRgb(words[2 * i], words[2 * i + 1]);
}

// The inverse of coloursFromWords; it fills 32 bytes in the same low-then-high order.
void wordsFromColours(const std::array<RgbColor, 16>& colours, uint8_t* words)
{
    for (int i = 0; i < coloursPerPalette; ++i) {
        const SnesWordBytes word = rgbToSnes(colours[size_t(i)]);
        words[2 * i] = word.low;
        words[2 * i + 1] = word.high;
    }
}

} // namespace

Portrait& PortraitSet::portrait(int portraitIndex)
{
    return portraits[size_t(clampPortrait(portraitIndex))];
}

const Portrait& PortraitSet::portrait(int portraitIndex) const
{
    return portraits[size_t(clampPortrait(portraitIndex))];
}

// Clamps to 0-18, so any int names some palette.
std::array<RgbColor, 16>& PortraitSet::palette(int paletteIndex)
{
    return palettes[size_t(std::clamp(paletteIndex, 0, paletteCount - 1))];
}

// The min keeps even an index written straight into the public paletteIndex field inside the
// 19-entry table.
const std::array<RgbColor, 16>& PortraitSet::paletteOf(int portraitIndex) const
{
    return palettes[std::min<size_t>(portrait(portraitIndex).paletteIndex, paletteCount - 1)];
}

// Reads into local buffers and touches members only after all four reads succeed, so a short ROM
// leaves the set as it was.
bool PortraitSet::load(const RomImage& file)
{
    std::vector<uint8_t> paletteWords(paletteAreaSize);
    // There are 19 slots, but only 18 come from paletteIndicesOffset; the read of
    // lastPaletteIndexOffset fills the last slot.
    std::vector<uint8_t> indices(portraitCount);
    std::vector<uint8_t> tiles(tileAreaRead);
    const bool complete = file.readExact(palettesOffset, paletteWords.data(), paletteWords.size()) &&
                          file.readExact(paletteIndicesOffset, indices.data(), portraitCount - 1) &&
                          file.readExact(lastPaletteIndexOffset, &indices.back(), 1) &&
                          file.readExact(tilesOffset, tiles.data(), tiles.size());
    if (!complete)
        return false;

    for (int p = 0; p < paletteCount; ++p)
        coloursFromWords(paletteWords.data() + p * paletteFileSize, palettes[size_t(p)]);
    // An index past the last palette would name colours that are not in the table.
    for (int k = 0; k < portraitCount; ++k)
        portraits[size_t(k)].paletteIndex = std::min<uint8_t>(indices[size_t(k)], paletteCount - 1);
    // Block k starts at byte k * 800; the buffer's trailing six blocks are never decoded.
    for (int k = 0; k < portraitCount; ++k)
        decode(k, tiles.data() + size_t(k) * Portrait::blockSize);
    return true;
}

// Every buffer is built before the ROM is touched, so an encoding step never leaves a half-written
// ROM.
OperationResult PortraitSet::save(RomImage& file)
{
    std::vector<uint8_t> paletteWords(paletteAreaSize);
    for (int p = 0; p < paletteCount; ++p)
        wordsFromColours(palettes[size_t(p)], paletteWords.data() + p * paletteFileSize);
    // Only 18 bytes go to paletteIndicesOffset; portrait 18's byte is written on its own at
    // lastPaletteIndexOffset, leaving the two bytes between alone.
    std::vector<uint8_t> indices(portraitCount - 1);
    for (int k = 0; k < portraitCount - 1; ++k)
        indices[size_t(k)] = portraits[size_t(k)].paletteIndex;
    const uint8_t lastIndex = portraits[portraitCount - 1].paletteIndex;
    std::vector<uint8_t> tiles;
    tiles.reserve(tileAreaSize);
    for (int k = 0; k < portraitCount; ++k) {
        const auto block = encode(k);
        tiles.insert(tiles.end(), block.begin(), block.end());
    }

    // The index bytes need no check of their own: they end at 0x036F12, before
    // lastPaletteIndexOffset, which is checked.
    if (!file.holds(palettesOffset, paletteWords.size()) || !file.holds(lastPaletteIndexOffset, 1) ||
        !file.holds(tilesOffset, tiles.size()))
        return OperationResult::failure(portrait_messages::saveError);
    // The && chain stops at the first failed write, so later areas are not attempted.
    const bool written = file.writeAt(palettesOffset, paletteWords.data(), paletteWords.size()) &&
                         file.writeAt(paletteIndicesOffset, indices.data(), indices.size()) &&
                         file.writeAt(lastPaletteIndexOffset, &lastIndex, 1) &&
                         file.writeAt(tilesOffset, tiles.data(), tiles.size());
    if (!written)
        return OperationResult::failure(portrait_messages::saveError);
    return OperationResult::success();
}

// Create resets the image to 40x40. Each 32-byte tile then becomes 64 index bytes (8x8) and is
// placed at its grid cell from tileOrder.
void PortraitSet::decode(int portraitIndex, const uint8_t* block)
{
    Portrait& target = portrait(portraitIndex);
    target.image.Create(Portrait::side, Portrait::side);
    uint8_t tile[64];
    for (int t = 0; t < Portrait::tileCount; ++t) {
        decodeTile(block + t * 32, tile, 16);
        target.image.PutTile(tile, tileOrder[size_t(t)].column, tileOrder[size_t(t)].row);
    }
}

// The block starts zeroed, and tile t fills bytes t*32 to t*32+31; for example, tile 24 (column 3,
// row 4) fills bytes 768-799.
std::array<uint8_t, Portrait::blockSize> PortraitSet::encode(int portraitIndex) const
{
    const Portrait& source = portrait(portraitIndex);
    std::array<uint8_t, Portrait::blockSize> block{};
    for (int t = 0; t < Portrait::tileCount; ++t)
        encodeTile(source.image, tileOrder[size_t(t)].column, tileOrder[size_t(t)].row, block.data() + t * 32, 16);
    return block;
}

// Builds a new image each time, so palette changes show at once. If Create fails, the empty
// picture is returned. Pixels are copied only when the stored image is exactly 40x40; otherwise
// they stay as Create left them.
IndexedImage PortraitSet::picture(int portraitIndex) const
{
    const Portrait& source = portrait(portraitIndex);
    IndexedImage picture;
    if (!picture.Create(Portrait::side, Portrait::side))
        return picture;
    const auto& colours = paletteOf(portraitIndex);
    for (int i = 0; i < coloursPerPalette; ++i)
        picture.SetPaletteEntry(uint8_t(i), colours[size_t(i)]);
    if (source.image.width == Portrait::side && source.image.height == Portrait::side)
        picture.pixels = source.image.pixels;
    return picture;
}

void PortraitSet::setPaletteIndex(int portraitIndex, int newPaletteIndex)
{
    // Out-of-range choices clamp: -1 gives 0 and 30 gives 18.
    portrait(portraitIndex).paletteIndex = uint8_t(std::clamp(newPaletteIndex, 0, paletteCount - 1));
}

// Sets every pixel to index 0 without changing the image's size.
void PortraitSet::clearImage(int portraitIndex)
{
    std::fill(portrait(portraitIndex).image.pixels.begin(), portrait(portraitIndex).image.pixels.end(), 0);
}

// After clamping, both indices can name the same portrait, in which case nothing happens. Source
// pixels that are missing or outside the source image come in as 0. Last, the source's colours
// overwrite the target's palette, which is shared, so every portrait on that palette shows them.
void PortraitSet::copyFrom(int portraitIndex, int sourceIndex)
{
    Portrait& target = portrait(portraitIndex);
    const Portrait& source = portrait(sourceIndex);
    if (&target == &source)
        return;
    if (!target.image.Create(Portrait::side, Portrait::side))
        return;
    for (int y = 0; y < Portrait::side; ++y)
        for (int x = 0; x < Portrait::side; ++x)
            target.image.setPixel(x, y, source.image.hasPixels() && source.image.contains(x, y) ? source.image.pixel(x, y) : 0);
    palette(target.paletteIndex) = paletteOf(sourceIndex);
}

void PortraitSet::flip(int portraitIndex, FlipDirection direction)
{
    portrait(portraitIndex).image.Flip(direction, false);
}

// Validation comes first, so a rejected picture changes nothing. A smaller picture lands at the
// top left; for example, a 30x20 picture fills x 0-29 and y 0-19. Each index keeps only its low
// four bits. All 16 palette entries are copied from the source's palette, even when colorCount is
// below 16.
bool PortraitSet::importImage(int portraitIndex, const IndexedImage& source)
{
    if (!source.hasPixels() || source.width > Portrait::side || source.height > Portrait::side || source.colorCount > 16)
        return false;
    Portrait& target = portrait(portraitIndex);
    if (!target.image.Create(Portrait::side, Portrait::side))
        return false;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x)
            target.image.setPixel(x, y, uint8_t(source.pixel(x, y) & 0x0F));
    auto& colours = palette(target.paletteIndex);
    for (int i = 0; i < coloursPerPalette; ++i)
        colours[size_t(i)] = source.palette[size_t(i)];
    return true;
}

// Swapping both the pixel indices and the palette entries keeps this portrait's look while moving
// the chosen colour into slot 0. Index 0 itself, or any index outside 1-15, does nothing.
void PortraitSet::setTransparentColour(int portraitIndex, int colourIndex)
{
    if (colourIndex <= 0 || colourIndex >= coloursPerPalette)
        return;
    Portrait& target = portrait(portraitIndex);
    target.image.SwapColors(0, colourIndex);
    auto& colours = palette(target.paletteIndex);
    std::swap(colours[0], colours[size_t(colourIndex)]);
}

std::string PortraitSet::paletteFileName(const std::string& binPath)
{
    return raw_pair::paletteFileName(binPath);
}

// The block and the colour words are prepared before any file is written. The .bin is written
// before the .pal, and each failure names the file that failed.
OperationResult PortraitSet::exportRaw(int portraitIndex, const std::string& binPath)
{
    const auto block = encode(portraitIndex);
    uint8_t words[paletteFileSize];
    wordsFromColours(paletteOf(portraitIndex), words);
    if (!writeFileAllOrNothing(binPath, block).ok())
        return OperationResult::failure(errorWritingFile(binPath));
    if (!writeFileAllOrNothing(paletteFileName(binPath), words).ok())
        return OperationResult::failure(errorWritingFile(paletteFileName(binPath)));
    return OperationResult::success();
}

// Both files are read and checked before anything changes: a bad .bin or a bad .pal returns early,
// and only then are the palette and pixels replaced.
OperationResult PortraitSet::importRaw(int portraitIndex, const std::string& binPath)
{
    const raw_pair::Read tiles = raw_pair::readExactly(binPath, Portrait::blockSize, "a portrait's tiles");
    if (!tiles.ok)
        return OperationResult::failure(tiles.reason);
    // A missing .pal keeps the colours; anything else there must be 16 colour words.
    const std::string palettePath = paletteFileName(binPath);
    std::error_code error;
    // symlink_status counts a dangling link as present, so it fails the read below instead of
    // being skipped. If the status itself fails, error is set and the .pal counts as missing.
    const bool hasPalette = std::filesystem::exists(std::filesystem::symlink_status(pathFromUtf8(palettePath), error));
    raw_pair::Read words;
    if (hasPalette) {
        words = raw_pair::readExactly(palettePath, raw_pair::paletteFileSize, "16 colour words");
        if (!words.ok)
            return OperationResult::failure(words.reason);
        coloursFromWords(words.bytes.data(), palette(portrait(portraitIndex).paletteIndex));
    }
    decode(portraitIndex, tiles.bytes.data());
    return OperationResult::success();
}

PortraitSnapshot PortraitSet::snapshot(const PortraitSnapshot* previous) const
{
    PortraitSnapshot taken;
    // The palette choices are gathered into a local array so they can be compared and shared as
    // one part.
    PortraitSnapshot::Choices choices{};
    for (size_t p = 0; p < portraits.size(); ++p) {
        taken.pictures[p] = SharedPart<PortraitSnapshot::Pixels>::keep(portraits[p].image.pixels,
                                                                        previous ? &previous->pictures[p] : nullptr);
        choices[p] = portraits[p].paletteIndex;
    }
    taken.paletteChoices = SharedPart<PortraitSnapshot::Choices>::keep(choices, previous ? &previous->paletteChoices : nullptr);
    taken.palettes = SharedPart<PortraitSnapshot::Palettes>::keep(palettes, previous ? &previous->palettes : nullptr);
    return taken;
}

// Replaces the pixels, choices and palettes wholesale; the image's width and height are not part
// of the snapshot.
void PortraitSet::restore(const PortraitSnapshot& snapshot)
{
    palettes = *snapshot.palettes;
    for (size_t p = 0; p < portraits.size(); ++p) {
        portraits[p].image.pixels = *snapshot.pictures[p];
        portraits[p].paletteIndex = (*snapshot.paletteChoices)[p];
    }
}
