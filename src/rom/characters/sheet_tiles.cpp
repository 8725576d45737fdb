#include "rom/characters/sheet_tiles.h"

#include <algorithm>
#include <array>

#include "rom/characters/character_sprite_set.h"
#include "rom/characters/sprite_sheet.h"
#include "rom/tile_codec.h"

namespace {

using TileCopy = std::array<uint8_t, 64>;

// One cell of one picture: where its tile sits on the sheet.
struct CellPlace {
    int x;
    int y;
};

// The tile as the sheet shows it at a cell; what lies outside the sheet is colour 0.
TileCopy copyAt(const IndexedImage& sheet, CellPlace place)
{
    TileCopy copy{};
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const int x = place.x + col;
            const int y = place.y + row;
            if (sheet.hasPixels() && sheet.contains(x, y))
                copy[size_t(8 * row + col)] = sheet.pixel(x, y);
        }
    }
    return copy;
}

struct ShownCopy {
    int picture;
    TileCopy pixels;
};

// Whether any pixel of the tile at a cell lies on the sheet.
bool onSheet(const IndexedImage& sheet, CellPlace place)
{
    return sheet.hasPixels() && place.x < sheet.width && place.y < sheet.height;
}

// Every copy of each tile on the sheet, in picture order. A picture smaller than the
// sheet gives the tiles it covers: a copy wholly outside it counts only when no copy
// of that tile lies on it (the tile then becomes colour 0).
std::vector<std::vector<ShownCopy>> copiesOfTiles(const CharacterSpriteSet& set, int entry, const IndexedImage& sheet,
                                                  size_t tileCount)
{
    std::vector<std::vector<ShownCopy>> inside(tileCount);
    std::vector<std::vector<ShownCopy>> outside(tileCount);
    const SheetGeometry geometry = sheetGeometry(set, entry);
    const auto& pictures = set.sprites[size_t(entry)].pictures;
    for (size_t p = 0; p < pictures.size(); ++p) {
        const SpritePicture& layout = pictures[p];
        const int columns = layout.width / 8;
        for (size_t cell = 0; cell < layout.tiles.size(); ++cell) {
            const int tile = layout.tiles[cell];
            if (tile < 0 || size_t(tile) >= tileCount)
                continue;
            const CellPlace place{geometry.pictureX(int(p)) + 8 * (int(cell) % columns),
                                  geometry.pictureY(int(p)) + 8 * (int(cell) / columns)};
            auto& copies = onSheet(sheet, place) ? inside : outside;
            copies[size_t(tile)].push_back({int(p), copyAt(sheet, place)});
        }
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

SheetTiles readSheetTiles(const CharacterSpriteSet& set, int entry, const IndexedImage& sheet)
{
    SheetTiles result;
    if (!CharacterSpriteSet::validEntry(entry))
        return result;
    const std::vector<bool> shown = set.shownTiles(entry);
    const size_t tileCount = shown.size();
    result.tilePixels.assign(tileCount * 64, 0);
    result.taken.assign(tileCount, false);
    for (size_t k = 0; k < tileCount; ++k)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                result.tilePixels[64 * k + size_t(8 * y + x)] = set.tilePixel(entry, int(k), x, y);
    const std::vector<std::vector<ShownCopy>> copies = copiesOfTiles(set, entry, sheet, tileCount);
    for (size_t k = 0; k < tileCount; ++k) {
        const auto stored = result.tilePixels.begin() + long(64 * k);
        const ShownCopy* taken = nullptr;
        std::vector<int> changedPictures;
        bool disagree = false;
        for (const ShownCopy& copy : copies[k]) {
            if (std::equal(copy.pixels.begin(), copy.pixels.end(), stored))
                continue;
            changedPictures.push_back(copy.picture);
            if (!taken)
                taken = &copy;
            else if (copy.pixels != taken->pixels)
                disagree = true;
        }
        if (taken) {
            std::copy(taken->pixels.begin(), taken->pixels.end(), stored);
            result.taken[k] = true;
        }
        if (disagree) {
            changedPictures.erase(std::unique(changedPictures.begin(), changedPictures.end()), changedPictures.end());
            if (std::find(result.conflicts.begin(), result.conflicts.end(), changedPictures) == result.conflicts.end())
                result.conflicts.push_back(std::move(changedPictures));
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
