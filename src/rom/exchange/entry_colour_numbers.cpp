/*
 * Renumbers an imported indexed picture onto its target entry's palette when every colour the
 * picture uses matches, as a game colour word, one of the entry's colours 1 and up. The first
 * helper finds, for each used picture number, the entry's lowest number with that word. The public
 * function then rebuilds each pixel, preferring the number the entry's current picture already
 * holds at the same spot.
 */
#include "rom/exchange/entry_colour_numbers.h"

#include <array>

#include "image/game_colour.h"

namespace {

// For each number the picture uses, the entry's lowest number of the same game
// colour (1 and up); -1 where the entry has none. Colour 0 maps to 0.
std::array<int, 256> lowestEntryNumbers(const IndexedImage& picture, const std::vector<RgbColor>& palette,
                                        bool& allFound)
{
    // Marks each colour number that appears in the picture; number 0 is marked too but is skipped
    // below.
    std::array<bool, 256> used{};
    for (uint8_t index : picture.pixels)
        used[index] = true;
    std::array<int, 256> lowest{};
    lowest.fill(-1);
    lowest[0] = 0;
    allFound = true;
    for (size_t k = 1; k < used.size(); ++k) {
        if (!used[k])
            continue;
        // Matching is by game word, so two RGB values that the game stores alike count as one
        // colour.
        const uint16_t word = gameWordOf(picture.palette[k]);
        // Starts at 1, so the entry's colour 0 is never chosen, and stops at the first match; with
        // entry colours 3 and 7 storing the same word, lowest[k] becomes 3.
        for (size_t n = 1; n < palette.size() && lowest[k] < 0; ++n)
            if (gameWordOf(palette[n]) == word)
                lowest[k] = int(n);
        // One unmatched used number makes the whole result unusable, but the scan still fills the
        // remaining numbers.
        allFound = allFound && lowest[k] >= 0;
    }
    return lowest;
}

// The number the entry's current picture has at (x, y) when it shows `word` there; -1
// otherwise.
int currentNumberShowing(const ImportTarget& target, int x, int y, uint16_t word)
{
    const int width = target.currentWidth;
    // The current picture may differ in size from the import. Row y fits only if y+1 full rows
    // fit: with width 8 and 64 pixels, y = 8 needs 72 and gives -1.
    if (width <= 0 || x >= width || size_t(y + 1) * size_t(width) > target.currentPixels.size())
        return -1;
    const uint8_t number = target.currentPixels[size_t(y) * size_t(width) + size_t(x)];
    // Number 0 is never kept, and neither is a number outside the entry's palette.
    if (number == 0 || number >= target.palette.size() || gameWordOf(target.palette[number]) != word)
        return -1;
    return number;
}

} // namespace

bool keepEntryColourNumbers(IndexedImage& picture, const ImportTarget& target)
{
    const std::vector<RgbColor>& palette = target.palette;
    // More than 256 entries could not be numbered by the uint8_t indices used below.
    if (palette.size() < 2 || palette.size() > 256 || !picture.hasPixels())
        return false;
    bool allFound = false;
    const std::array<int, 256> lowest = lowestEntryNumbers(picture, palette, allFound);
    if (!allFound)
        return false;
    IndexedImage renumbered;
    renumbered.width = picture.width;
    renumbered.height = picture.height;
    renumbered.pixels.assign(picture.pixels.size(), 0);
    // The result carries the entry's whole palette, so its numbers are the entry's own.
    for (size_t n = 0; n < palette.size(); ++n)
        renumbered.SetPaletteEntry(uint8_t(n), palette[n]);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t index = picture.pixel(x, y);
            if (index == 0)
                continue;
            const int kept = currentNumberShowing(target, x, y, gameWordOf(picture.palette[index]));
            // lowest[index] is at least 0 here because allFound held for every used number.
            renumbered.pixels[size_t(y) * size_t(picture.width) + size_t(x)] = uint8_t(kept >= 0 ? kept : lowest[index]);
        }
    }
    // The caller's picture is replaced only on success; every false return leaves it untouched.
    picture = std::move(renumbered);
    return true;
}
