/*
 * Adapts the field sprite set to the picture-exchange interface, mapping each kind's index to a
 * set entry through characterEntryOf and forwarding to the sprite set. On top of that it picks the
 * standing-pose thumbnail and zeroes unshown tiles in raw exports. It also finds what two entries
 * share: the entry itself, an editable palette, or overlapping byte ranges of the graphics block.
 * sharedKeys gives these to folder imports as keys, and sharedPart gives them as words.
 */
#include "rom/exchange/character_pictures.h"

#include <algorithm>

#include "rom/characters/sheet_tiles.h"
#include "rom/characters/sprite_sheet.h"
#include "rom/exchange/raw_pair.h"
#include "rom/exchange/shared_key.h"

std::string CharacterPictures::name(int index) const
{
    return CharacterSpriteSet::entryName(entry(index));
}

IndexedImage CharacterPictures::exportedPicture(int index) const
{
    return composeSpriteSheet(characters_, entry(index));
}

ImportTarget CharacterPictures::importTarget(int index) const
{
    return characterImportTarget(characters_, entry(index));
}

const IndexedImage& CharacterPictures::thumbnailPicture(int index) const
{
    // The pose a character stands in, facing the player (the walk down passes through it).
    constexpr int standingPose = 1;
    const auto& pictures = characters_.sprites[size_t(entry(index))].pictures;
    // Without a standing pose, shown stays 0 and the first picture is used.
    int shown = 0;
    for (size_t p = 0; p < pictures.size(); ++p)
        if (pictures[p].pose == standingPose) {
            shown = int(p);
            break;
        }
    // The result is kept in composed_ so a reference can be returned; each call overwrites it.
    composed_ = characters_.picture(entry(index), shown);
    return composed_;
}

std::string CharacterPictures::refusal(int index, const IndexedImage& sheet) const
{
    // A read-only reason is reported before the sheet is checked for conflicts; an empty string
    // means the sheet can be taken.
    if (std::string reason = characters_.readOnlyReason(entry(index)); !reason.empty())
        return reason;
    const std::vector<std::vector<int>> conflicts = characters_.sheetConflicts(entry(index), sheet);
    return conflicts.empty() ? std::string() : sheetConflictMessage(conflicts);
}

bool CharacterPictures::takePicture(int index, const IndexedImage& sheet)
{
    if (!characters_.editable(entry(index)))
        return false;
    characters_.importImage(entry(index), sheet);
    return true;
}

bool CharacterPictures::storeColour(int index, int colour, RgbColor value)
{
    const int shown = entry(index);
    // Invalid entries and entries with a fixed palette refuse colour changes.
    if (!CharacterSpriteSet::validEntry(shown) || characters_.sprites[size_t(shown)].hasFixedPalette)
        return false;
    // Pictures are composed with the palette when shown: every entry drawn with it
    // shows the colour at once.
    characters_.ownPalette(shown)[size_t(colour & 15)] = value;
    return true;
}

void CharacterPictures::clear(int index)
{
    characters_.clearImage(entry(index));
}

void CharacterPictures::flip(int index, FlipDirection direction)
{
    characters_.flip(entry(index), direction);
}

void CharacterPictures::copy(int index, int source, int pictureNumber)
{
    characters_.copyFrom(entry(index), source, pictureNumber);
}

std::vector<uint8_t> CharacterPictures::asSaved(int index, std::vector<uint8_t> tiles) const
{
    const std::vector<bool> shown = characters_.shownTiles(entry(index));
    // Tiles are 32 bytes. Tile t is zeroed when it lies past the shown list or no picture shows
    // it. A trailing partial tile is left as it is: of 100 bytes, tiles 0 to 2 are checked and the
    // last 4 bytes stay.
    for (size_t t = 0; 32 * t + 32 <= tiles.size(); ++t)
        if (t >= shown.size() || !shown[t])
            std::fill(tiles.begin() + long(32 * t), tiles.begin() + long(32 * t + 32), uint8_t(0));
    return tiles;
}

RawPairBytes CharacterPictures::rawPair(int index) const
{
    return {asSaved(index, characters_.rawTiles(entry(index))),
            raw_pair::colourWords(characters_.displayPalette(entry(index))),
            kind_ == PictureKind::Character ? "a character's tiles" : "the set's tiles",
            !characters_.sprites[size_t(entry(index))].hasFixedPalette};
}

OperationResult CharacterPictures::importRaw(int index, const std::string& binPath)
{
    return characters_.importRaw(entry(index), binPath);
}

bool CharacterPictures::graphicsOverlap(int first, int second) const
{
    const CharacterSprite& a = characters_.sprites[size_t(first)];
    const CharacterSprite& b = characters_.sprites[size_t(second)];
    // An entry without graphics in the block is never counted as overlapping.
    if (!a.graphicsInBlock || !b.graphicsInBlock)
        return false;
    // Each entry covers tilesReachable tiles of 32 bytes from its offset, and two half-open ranges
    // overlap when each starts before the other ends. With offsets 0 and 640 and 20 tiles each,
    // 640 < 640 fails, so there is no overlap.
    const int32_t aEnd = a.graphicsOffset + int32_t(characters_.tilesReachable(first)) * 32;
    const int32_t bEnd = b.graphicsOffset + int32_t(characters_.tilesReachable(second)) * 32;
    return a.graphicsOffset < bEnd && b.graphicsOffset < aEnd;
}

std::vector<uint64_t> CharacterPictures::sharedKeys(int index) const
{
    const int shown = entry(index);
    // Every entry is keyed on itself, so two files for one entry always meet.
    std::vector<uint64_t> keys = {sharedKey(SharedKind::FieldSet, uint64_t(shown))};
    if (!characters_.sprites[size_t(shown)].hasFixedPalette)
        keys.push_back(sharedKey(SharedKind::FieldPalette, characters_.paletteNumberOf(shown)));
    for (int other = 0; other < CharacterSpriteSet::entryCount; ++other)
        if (other != shown && graphicsOverlap(shown, other))
            keys.push_back(sharedKey(SharedKind::FieldTiles,
                                     uint64_t(std::min(shown, other) * 256 + std::max(shown, other))));
    return keys;
}

std::string CharacterPictures::sharedPart(int index, PictureKind otherKind, int otherIndex) const
{
    const int first = entry(index);
    const int second = setEntryOf(otherKind, otherIndex);
    if (first == second)
        return "both are for the same entry";
    // Overlapping graphics are reported before a shared palette.
    if (graphicsOverlap(first, second))
        return "the two characters' graphics overlap";
    const CharacterSprite& a = characters_.sprites[size_t(first)];
    const CharacterSprite& b = characters_.sprites[size_t(second)];
    if (!a.hasFixedPalette && !b.hasFixedPalette &&
        characters_.paletteNumberOf(first) == characters_.paletteNumberOf(second))
        return "the two characters share one palette";
    return {};
}

OperationResult CharacterPictures::save(RomImage& rom)
{
    return characters_.save(rom);
}
