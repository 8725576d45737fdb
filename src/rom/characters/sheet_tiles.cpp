#include "rom/characters/sheet_tiles.h"

#include <algorithm>
#include <array>

#include "rom/characters/character_sprite_set.h"

namespace {

using TileCopy = std::array<uint8_t, 64>;

// Where a layout entry sits on the sheet: frame f at (16 (f mod 8), 24 (f div 8)), its
// tiles two across and three down.
int sheetX(int layoutEntry)
{
    return 16 * ((layoutEntry / 6) % 8) + 8 * (layoutEntry % 2);
}
int sheetY(int layoutEntry)
{
    return 24 * ((layoutEntry / 6) / 8) + 8 * ((layoutEntry % 6) / 2);
}

// The tile as the sheet shows it at a layout entry; what lies outside the sheet is
// colour 0.
TileCopy copyAt(const IndexedImage& sheet, int layoutEntry)
{
    TileCopy copy{};
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const int x = sheetX(layoutEntry) + col;
            const int y = sheetY(layoutEntry) + row;
            if (sheet.hasPixels() && sheet.contains(x, y))
                copy[size_t(8 * row + col)] = sheet.pixel(x, y);
        }
    }
    return copy;
}

struct ShownCopy {
    int frame;
    TileCopy pixels;
};

// Whether any pixel of the tile at a layout entry lies on the sheet.
bool onSheet(const IndexedImage& sheet, int layoutEntry)
{
    return sheet.hasPixels() && sheetX(layoutEntry) < sheet.width && sheetY(layoutEntry) < sheet.height;
}

// Every copy of each tile on the sheet, in frame order. A picture smaller than the
// sheet gives the tiles it covers: a copy wholly outside it counts only when no copy
// of that tile lies on it (the tile then becomes colour 0).
std::vector<std::vector<ShownCopy>> copiesOfTiles(const CharacterSpriteSet& set, const IndexedImage& sheet)
{
    std::vector<std::vector<ShownCopy>> inside(CharacterSprite::tileCount);
    std::vector<std::vector<ShownCopy>> outside(CharacterSprite::tileCount);
    for (int entry = 0; entry < CharacterSpriteSet::layoutEntries; ++entry) {
        const int offset = set.tileOffset(entry / 6, entry % 6);
        if (offset < 0)
            continue;
        auto& copies = onSheet(sheet, entry) ? inside : outside;
        copies[size_t(offset / 32)].push_back({entry / 6, copyAt(sheet, entry)});
    }
    for (size_t k = 0; k < inside.size(); ++k)
        if (inside[k].empty())
            inside[k] = std::move(outside[k]);
    return inside;
}

std::string frameList(const std::vector<int>& frames)
{
    std::string text;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (i > 0)
            text += i + 1 == frames.size() ? " and " : ", ";
        text += std::to_string(frames[i]);
    }
    return text;
}

} // namespace

SheetTiles readSheetTiles(const CharacterSpriteSet& set, int character, const IndexedImage& sheet)
{
    const CharacterSprite& sprite = set.characters[size_t(character)];
    SheetTiles result;
    result.tilePixels = sprite.tilePixels;
    const std::vector<std::vector<ShownCopy>> copies = copiesOfTiles(set, sheet);
    for (int k = 0; k < CharacterSprite::tileCount; ++k) {
        const auto stored = sprite.tilePixels.begin() + 64 * k;
        const ShownCopy* taken = nullptr;
        std::vector<int> changedFrames;
        bool disagree = false;
        for (const ShownCopy& copy : copies[size_t(k)]) {
            if (std::equal(copy.pixels.begin(), copy.pixels.end(), stored))
                continue;
            changedFrames.push_back(copy.frame);
            if (!taken)
                taken = &copy;
            else if (copy.pixels != taken->pixels)
                disagree = true;
        }
        if (taken)
            std::copy(taken->pixels.begin(), taken->pixels.end(), result.tilePixels.begin() + 64 * k);
        if (disagree) {
            changedFrames.erase(std::unique(changedFrames.begin(), changedFrames.end()), changedFrames.end());
            if (std::find(result.conflicts.begin(), result.conflicts.end(), changedFrames) == result.conflicts.end())
                result.conflicts.push_back(std::move(changedFrames));
        }
    }
    return result;
}

std::string sheetConflictMessage(const std::vector<std::vector<int>>& conflicts)
{
    if (conflicts.empty())
        return "";
    // Enough groups to find them on the sheet without a screenful of numbers.
    constexpr size_t namedGroups = 6;
    std::string groups;
    for (size_t i = 0; i < conflicts.size() && i < namedGroups; ++i)
        groups += (i == 0 ? "" : "; ") + frameList(conflicts[i]);
    if (conflicts.size() > namedGroups)
        groups += "; and " + std::to_string(conflicts.size() - namedGroups) + " more";
    return "Frames that show one tile of the game were changed differently (frames " + groups +
           "): the game shares that tile between them, so only one drawing can be kept. Edit those frames "
           "alike, or change only one of them.";
}
