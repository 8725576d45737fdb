/*
 * Holds the field sprite graphics block and palettes read from the ROM, places each sprite set in
 * the block, builds the pictures each set shows, and edits and saves them. load reads the tables
 * and the block, placeSets derives each set's offset and tile count, and buildPictures gives each
 * entry its pictures; everything else relies on that order. Pixels are never kept apart from the
 * block: reads and edits decode or re-encode 4-bit tiles through tileBytes, so sets whose ranges
 * overlap see each other's edits. snapshot and restore copy the graphics, choices and palettes for
 * undo, and save writes them back in place.
 */
#include "rom/characters/character_sprite_set.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "file/utf8_path.h"
#include "image/nearest_colour.h"
#include "rom/characters/character_snapshot.h"
#include "rom/characters/field_sprite_sets.h"
#include "rom/characters/sheet_tiles.h"
#include "rom/characters/sprite_sheet.h"
#include "rom/entry_names.h"
#include "rom/exchange/raw_pair.h"
#include "rom/rom_image.h"
#include "rom/snes_color.h"
#include "rom/tile_codec.h"

// The colours used for the entry marked hasFixedPalette, in place of its own palette:
// displayPalette returns them, and onFixedColours maps imported pictures onto them.
const std::array<RgbColor, 16> fixedCharacterPalette = {
    RgbColor(248, 40, 0),    RgbColor(88, 16, 64),   RgbColor(248, 248, 216), RgbColor(144, 0, 0),
    RgbColor(248, 248, 248), RgbColor(200, 128, 248), RgbColor(248, 248, 248), RgbColor(136, 112, 136),
    RgbColor(184, 144, 0),   RgbColor(144, 0, 0),    RgbColor(200, 128, 248), RgbColor(128, 88, 216),
    RgbColor(160, 40, 32),   RgbColor(240, 128, 80), RgbColor(112, 56, 0),    RgbColor(144, 120, 80),
};

namespace {

// A palette choice above this is not one the game uses for field sprites.
constexpr uint8_t highestPaletteChoice = 8;
// Bytes in one 8x8 tile at 4 bits a pixel.
constexpr int tileBytes4 = 32;

// The cells of one pose: six layout entries, two across and three down. A cell names
// the set's tile when its entry is a whole tile's offset; an entry between tiles
// names none (the cell stays blank).
SpritePicture posePicture(const std::array<uint16_t, CharacterSpriteSet::layoutEntries>& layout, int pose,
                          int tilesShown)
{
    // Every cell starts at -1, so an entry that is not a whole tile's offset, or that names a tile
    // at or past tilesShown, leaves the cell blank. Offset 96 names tile 3, offset 100 names none,
    // and tilesShown 0 blanks every cell.
    SpritePicture picture{CharacterSprite::frameWidth, CharacterSprite::frameHeight, pose, std::vector<int>(6, -1)};
    for (int cell = 0; cell < 6; ++cell) {
        const int offset = layout[size_t(pose * 6 + cell)];
        if (offset % tileBytes4 == 0 && offset / tileBytes4 < tilesShown)
            picture.tiles[size_t(cell)] = offset / tileBytes4;
    }
    return picture;
}

// Whether every entry of a pose that names a tile names one the set owns, and at
// least one does.
bool poseFits(const std::array<uint16_t, CharacterSpriteSet::layoutEntries>& layout, int pose, int ownTiles)
{
    // Entries between tiles are skipped rather than rejected. One whole-tile entry at or past
    // ownTiles rejects the pose, so a small set keeps only the poses wholly inside its own tiles.
    // A pose made only of between-tile entries does not fit.
    bool namesTile = false;
    for (int cell = 0; cell < 6; ++cell) {
        const int offset = layout[size_t(pose * 6 + cell)];
        if (offset % tileBytes4 != 0)
            continue;
        if (offset / tileBytes4 >= ownTiles)
            return false;
        namesTile = true;
    }
    return namesTile;
}

// Special pictures: 16x16 of four tiles (top left, top right, bottom left, bottom
// right); a set of exactly 16 tiles is one 32x32 picture of four such quarters, in the
// same order.
std::vector<SpritePicture> quarterPictures(int ownTiles)
{
    std::vector<SpritePicture> pictures;
    // Cell (row, column) takes quarter (row / 2) * 2 + column / 2, then a tile inside that quarter
    // by row % 2 and column % 2. Cell 6 (row 1, column 2) is quarter 1, tile 4 + 2 + 0 = 6; cell 4
    // (row 1, column 0) is tile 2.
    if (ownTiles == 16) {
        SpritePicture picture{32, 32, -1, std::vector<int>(16)};
        for (int cell = 0; cell < 16; ++cell) {
            const int column = cell % 4;
            const int row = cell / 4;
            const int quarter = (row / 2) * 2 + column / 2;
            picture.tiles[size_t(cell)] = 4 * quarter + (row % 2) * 2 + column % 2;
        }
        pictures.push_back(std::move(picture));
        return pictures;
    }
    // std::max(ownTiles, 1) gives a set with no tiles one blank picture. A last group shorter than
    // four leaves its missing cells at -1: 10 tiles give three pictures, and the last shows tiles
    // 8 and 9.
    for (int first = 0; first < std::max(ownTiles, 1); first += 4) {
        SpritePicture picture{16, 16, -1, std::vector<int>(4, -1)};
        for (int cell = 0; cell < 4; ++cell)
            if (first + cell < ownTiles)
                picture.tiles[size_t(cell)] = first + cell;
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// The vehicles: 256 tiles, sixteen to a row.
SpritePicture vehiclesSheet()
{
    // Cell n shows tile n, so the tiles run in order, sixteen 8x8 cells to a row.
    SpritePicture picture{128, 128, -1, std::vector<int>(CharacterSpriteSet::vehicleTiles)};
    for (int tile = 0; tile < CharacterSpriteSet::vehicleTiles; ++tile)
        picture.tiles[size_t(tile)] = tile;
    return picture;
}

} // namespace

// The vehicles entry is checked before the field-set table. An entry outside every range, negative
// ones included, gets an empty name.
std::string CharacterSpriteSet::entryName(int entry)
{
    if (isCharacter(entry))
        return characterNames[size_t(entry)];
    if (entry == vehiclesEntry)
        return "Vehicles";
    if (entry >= 0 && entry < fieldSetCount)
        return fieldSpriteSets[size_t(entry)].name;
    return "";
}

// Empty when neither reason applies.
std::string CharacterSpriteSet::readOnlyReason(int entry) const
{
    if (!validEntry(entry))
        return "There is no such sprite set.";
    if (!sprites[size_t(entry)].graphicsInBlock)
        return "The ROM's pointer places this set's graphics outside the field sprite graphics (D5/0000-D8/4FFF): "
               "it is shown blank and cannot be edited here.";
    return "";
}

// Two different valid entries match when both are characters. Otherwise both must be non-vehicle
// sets on the same side of firstSpecialFieldSet, with equal tile and picture counts. copyFrom
// relies on this so that tile and picture numbers line up.
bool CharacterSpriteSet::sameClass(int entry, int other) const
{
    if (!validEntry(entry) || !validEntry(other) || entry == other)
        return false;
    if (isCharacter(entry) || isCharacter(other))
        return isCharacter(entry) && isCharacter(other);
    if (entry == vehiclesEntry || other == vehiclesEntry)
        return false;
    const CharacterSprite& a = sprites[size_t(entry)];
    const CharacterSprite& b = sprites[size_t(other)];
    return (entry >= firstSpecialFieldSet) == (other >= firstSpecialFieldSet) && a.ownTiles == b.ownTiles &&
           a.pictures.size() == b.pictures.size();
}

// frame * 6 + tileInFrame indexes the pose's six entries. The bound is the 181-tile pool: offset
// 5760 (tile 180) is the last accepted, since 5760 + 32 = 5792.
int CharacterSpriteSet::tileOffset(int frame, int tileInFrame) const
{
    const int offset = frameLayout[size_t(frame * 6 + tileInFrame)];
    // Tiles are 32 bytes; an entry between tiles or past the 181st names no tile.
    if (offset % 32 != 0 || offset + 32 > CharacterSprite::graphicsBytes)
        return -1;
    return offset;
}

// Characters use their battle palette choice; other entries use the palette set for previews. Both
// wrap modulo paletteCount, and an invalid entry gives 0.
size_t CharacterSpriteSet::paletteNumberOf(int entry) const
{
    if (isCharacter(entry))
        return sprites[size_t(entry)].paletteIndex % paletteCount;
    return validEntry(entry) ? shownPalette[size_t(entry)] % paletteCount : 0;
}

// For the fixed-colour entry the colours never come from palettes, so changing its own palette
// entries would not change how it is drawn.
const std::array<RgbColor, 16>& CharacterSpriteSet::displayPalette(int entry) const
{
    if (validEntry(entry) && sprites[size_t(entry)].hasFixedPalette)
        return fixedCharacterPalette;
    return ownPalette(entry);
}

int CharacterSpriteSet::tilesReachable(int entry) const
{
    const CharacterSprite& sprite = sprites[size_t(entry)];
    // Zero here makes tileBytes return nullptr for every tile, so the set reads blank and takes no
    // writes.
    if (!sprite.graphicsInBlock)
        return 0;
    // The 22 draw their frames from a pool of 181 tiles wherever the next set starts
    // (tiles past their own are the next set's, shared).
    const int pool = isCharacter(entry) ? CharacterSprite::tileCount : sprite.ownTiles;
    // Also capped by the bytes left in the block: a set starting 64 bytes before the block's end
    // reaches 2 tiles, even if it is a character.
    return std::min(pool, int((int32_t(graphicsBlockSize) - sprite.graphicsOffset) / tileBytes4));
}

uint8_t* CharacterSpriteSet::tileBytes(int entry, int tile)
{
    // Forwards to the const version so that both share one set of range checks.
    return const_cast<uint8_t*>(std::as_const(*this).tileBytes(entry, tile));
}

const uint8_t* CharacterSpriteSet::tileBytes(int entry, int tile) const
{
    // The only bounds check on tile access. Any tile outside 0 to tilesReachable - 1, including
    // the -1 of blank cells, yields nullptr, and callers treat that as a cell with nothing stored.
    if (!validEntry(entry) || tile < 0 || tile >= tilesReachable(entry))
        return nullptr;
    return graphics.data() + sprites[size_t(entry)].graphicsOffset + tileBytes4 * tile;
}

void CharacterSpriteSet::placeSets(const uint8_t* addressLow, const uint8_t* addressBank)
{
    std::vector<int32_t> starts(fieldSetCount);
    // Each set's 24-bit address comes from its two-byte low word and the first byte of its bank
    // word; subtracting graphicsBlockAddress makes it an offset into the block.
    for (int s = 0; s < fieldSetCount; ++s) {
        // The bank word's second byte is a copy size, not part of the address.
        const int32_t address = int32_t(addressBank[2 * s]) << 16 | int32_t(addressLow[2 * s + 1]) << 8 |
                                addressLow[2 * s];
        starts[size_t(s)] = address - graphicsBlockAddress;
    }
    // A sorted copy lets each set find the nearest start above its own, whatever order the tables
    // list the sets in.
    std::vector<int32_t> ordered = starts;
    std::sort(ordered.begin(), ordered.end());
    for (int s = 0; s < fieldSetCount; ++s) {
        CharacterSprite& sprite = sprites[size_t(s)];
        sprite.graphicsOffset = starts[size_t(s)];
        // No table gives a set's size: it is the gap to the next set in address order,
        // and the last one ends where the vehicles begin.
        const auto next = std::upper_bound(ordered.begin(), ordered.end(), sprite.graphicsOffset);
        int32_t end = next != ordered.end() ? *next : vehiclesOffset;
        // Happens only when no other set starts above this one and it starts at or past
        // vehiclesOffset; the set then runs to the block's end.
        if (end <= sprite.graphicsOffset)
            end = int32_t(graphicsBlockSize);
        end = std::min(end, int32_t(graphicsBlockSize));
        // Partial tiles are dropped: starts 0x1000 and 0x1400 give the first set 0x400 / 32 = 32
        // tiles.
        sprite.ownTiles = std::max(0, (end - sprite.graphicsOffset) / tileBytes4);
        // A character must have its whole 181-tile pool inside the block even when it owns fewer
        // tiles. A negative offset, no owned tiles, or a range past the end all mark the set as
        // outside.
        const int32_t needed = isCharacter(s) ? CharacterSprite::graphicsBytes : sprite.ownTiles * tileBytes4;
        sprite.graphicsInBlock = sprite.graphicsOffset >= 0 && sprite.ownTiles > 0 &&
                                 sprite.graphicsOffset + needed <= int32_t(graphicsBlockSize);
    }
    // The vehicles take constant placement, not the address tables, and always count as inside the
    // block.
    CharacterSprite& vehicles = sprites[size_t(vehiclesEntry)];
    vehicles.graphicsOffset = vehiclesOffset;
    vehicles.ownTiles = vehicleTiles;
    vehicles.graphicsInBlock = true;
}

void CharacterSpriteSet::buildPictures(int entry)
{
    CharacterSprite& sprite = sprites[size_t(entry)];
    sprite.pictures.clear();
    if (isCharacter(entry)) {
        // The 22 keep their 40 frames whatever the table says of the poses past them.
        for (int pose = 0; pose < CharacterSprite::frameCount; ++pose)
            sprite.pictures.push_back(posePicture(frameLayout, pose, sprite.graphicsInBlock ? CharacterSprite::tileCount : 0));
        return;
    }
    if (entry == vehiclesEntry) {
        sprite.pictures.push_back(vehiclesSheet());
        return;
    }
    // Ordinary sets take every pose in the table that fits their own tiles. If none fits, they
    // fall through to quarter pictures, as special sets always do.
    if (entry < firstSpecialFieldSet) {
        for (int pose = 0; pose < poseCount; ++pose)
            if (poseFits(frameLayout, pose, sprite.ownTiles))
                sprite.pictures.push_back(posePicture(frameLayout, pose, sprite.ownTiles));
        if (!sprite.pictures.empty())
            return;
    }
    // Special pictures, and sets too small for any pose: their tiles four by four.
    sprite.pictures = quarterPictures(sprite.ownTiles);
}

bool CharacterSpriteSet::load(const RomImage& rom)
{
    // Nothing is changed unless the palettes and the whole graphics block lie inside the ROM.
    // Every table is read into locals first, so a failed read leaves the previous state intact.
    if (!rom.holds(paletteOffset, size_t(paletteCount) * 32) || !rom.holds(graphicsBlockOffset, graphicsBlockSize))
        return false;

    uint8_t layoutBytes[layoutEntries * 2];
    uint8_t paletteBytes[paletteCount * 32];
    uint8_t paletteChoices[characterCount];
    uint8_t addressLow[fieldSetCount * 2];
    uint8_t addressBank[fieldSetCount * 2];
    std::vector<uint8_t> block(graphicsBlockSize);
    if (!rom.readExact(frameLayoutOffset, layoutBytes, sizeof layoutBytes) ||
        !rom.readExact(paletteOffset, paletteBytes, sizeof paletteBytes) ||
        !rom.readExact(paletteIndexOffset, paletteChoices, sizeof paletteChoices) ||
        !rom.readExact(addressLowOffset, addressLow, sizeof addressLow) ||
        !rom.readExact(addressBankOffset, addressBank, sizeof addressBank) ||
        !rom.readExact(graphicsBlockOffset, block.data(), block.size()))
        return false;

    for (int i = 0; i < layoutEntries; ++i)
        frameLayout[size_t(i)] = uint16_t(layoutBytes[2 * i] | layoutBytes[2 * i + 1] << 8);
    for (int p = 0; p < paletteCount; ++p)
        for (int c = 0; c < 16; ++c)
            palettes[size_t(p)][size_t(c)] = snesToRgb(paletteBytes[p * 32 + c * 2], paletteBytes[p * 32 + c * 2 + 1]);
    // graphics is replaced only after every read has succeeded; placeSets and buildPictures below
    // depend on the new block.
    graphics = std::move(block);
    placeSets(addressLow, addressBank);
    for (int e = 0; e < entryCount; ++e) {
        CharacterSprite& sprite = sprites[size_t(e)];
        // Exactly one entry, fixedPaletteCharacter, is marked fixed, and the marking is redone on
        // every load.
        sprite.hasFixedPalette = e == fixedPaletteCharacter;
        sprite.paletteIndex = 0;
        if (isCharacter(e))
            sprite.paletteIndex = paletteChoices[e] > highestPaletteChoice ? 0 : paletteChoices[e];
        // The palette a non-character entry is previewed with: the vehicles get vehiclesPalette,
        // field sets get their table's preview palette, and any other entry gets 0.
        shownPalette[size_t(e)] = uint8_t(e == vehiclesEntry ? vehiclesPalette
                                          : e < fieldSetCount ? fieldSpriteSets[size_t(e)].previewPalette
                                                              : 0);
        // Must follow placeSets, since pictures depend on ownTiles and graphicsInBlock.
        buildPictures(e);
    }
    return true;
}

int CharacterSpriteSet::pictureCount(int entry) const
{
    return validEntry(entry) ? int(sprites[size_t(entry)].pictures.size()) : 0;
}

uint8_t CharacterSpriteSet::tilePixel(int entry, int tile, int x, int y) const
{
    // Out-of-range coordinates, or a tile that cannot be reached, read as colour 0. Reading one
    // pixel decodes the whole tile.
    const uint8_t* bytes = tileBytes(entry, tile);
    if (!bytes || x < 0 || x > 7 || y < 0 || y > 7)
        return 0;
    uint8_t pixels[64];
    decodeTile(bytes, pixels, 16);
    return pixels[8 * y + x];
}

IndexedImage CharacterSpriteSet::picture(int entry, int pictureNumber) const
{
    IndexedImage shown;
    // An invalid entry gives a picture count of 0, so it also returns the empty image here.
    if (pictureNumber < 0 || pictureNumber >= pictureCount(entry))
        return shown;
    const SpritePicture& layout = sprites[size_t(entry)].pictures[size_t(pictureNumber)];
    shown.Create(layout.width, layout.height);
    const auto& colours = displayPalette(entry);
    for (int i = 0; i < 16; ++i)
        shown.SetPaletteEntry(uint8_t(i), colours[size_t(i)]);
    // Cells are laid out left to right and top to bottom, width / 8 to a row. A cell whose tile is
    // -1 or unreachable stays colour 0.
    const int columns = layout.width / 8;
    uint8_t pixels[64];
    for (size_t cell = 0; cell < layout.tiles.size(); ++cell) {
        const uint8_t* bytes = tileBytes(entry, layout.tiles[cell]);
        if (!bytes)
            continue;
        decodeTile(bytes, pixels, 16);
        shown.PutTile(pixels, int(cell) % columns, int(cell) / columns);
    }
    return shown;
}

uint8_t CharacterSpriteSet::pixel(int entry, int pictureNumber, int x, int y) const
{
    if (pictureNumber < 0 || pictureNumber >= pictureCount(entry))
        return 0;
    const SpritePicture& layout = sprites[size_t(entry)].pictures[size_t(pictureNumber)];
    if (x < 0 || y < 0 || x >= layout.width || y >= layout.height)
        return 0;
    // In a 16x24 pose, pixel (9, 17) is in cell 2 * 2 + 1 = 5, at (1, 1) inside that tile.
    return tilePixel(entry, layout.tiles[size_t((y / 8) * (layout.width / 8) + x / 8)], x % 8, y % 8);
}

void CharacterSpriteSet::setPixel(int entry, int pictureNumber, int x, int y, uint8_t index)
{
    // Decoding the tile, changing one index and re-encoding keeps the other 63 pixels. Every
    // picture and set that shows the same bytes changes with it.
    if (!editable(entry) || pictureNumber < 0 || pictureNumber >= pictureCount(entry))
        return;
    const SpritePicture& layout = sprites[size_t(entry)].pictures[size_t(pictureNumber)];
    if (x < 0 || y < 0 || x >= layout.width || y >= layout.height)
        return;
    uint8_t* bytes = tileBytes(entry, layout.tiles[size_t((y / 8) * (layout.width / 8) + x / 8)]);
    if (!bytes)
        return;
    uint8_t pixels[64];
    decodeTile(bytes, pixels, 16);
    pixels[8 * (y % 8) + x % 8] = index & 15;
    encodeTilePixels(pixels, bytes, 16);
}

std::vector<bool> CharacterSpriteSet::shownTiles(int entry) const
{
    // Sized to the reachable tiles, so a set outside the block gets an empty vector. A tile number
    // a picture names beyond that range is ignored.
    std::vector<bool> shown(validEntry(entry) ? size_t(tilesReachable(entry)) : 0, false);
    if (!validEntry(entry))
        return shown;
    for (const SpritePicture& layout : sprites[size_t(entry)].pictures)
        for (int tile : layout.tiles)
            if (tile >= 0 && tile < int(shown.size()))
                shown[size_t(tile)] = true;
    return shown;
}

void CharacterSpriteSet::storePictures(int entry, const std::vector<IndexedImage>& pictures)
{
    // A tile shown by several cells takes the pixels of the first cell that reaches it, in picture
    // order then cell order; later cells naming it are skipped. Pictures past the set's count, and
    // pictures with no pixels, write nothing.
    std::vector<bool> taken(size_t(tilesReachable(entry)), false);
    uint8_t pixels[64];
    for (size_t p = 0; p < pictures.size() && p < sprites[size_t(entry)].pictures.size(); ++p) {
        const SpritePicture& layout = sprites[size_t(entry)].pictures[p];
        const int columns = layout.width / 8;
        for (size_t cell = 0; cell < layout.tiles.size(); ++cell) {
            const int tile = layout.tiles[cell];
            uint8_t* bytes = tileBytes(entry, tile);
            if (!bytes || taken[size_t(tile)] || !pictures[p].hasPixels())
                continue;
            taken[size_t(tile)] = true;
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 8; ++col)
                    pixels[8 * row + col] =
                        pictures[p].pixel(8 * (int(cell) % columns) + col, 8 * (int(cell) / columns) + row) & 15;
            encodeTilePixels(pixels, bytes, 16);
        }
    }
}

void CharacterSpriteSet::clearImage(int entry)
{
    if (!editable(entry))
        return;
    // Clears only tiles some picture shows, so tiles no picture uses keep their bytes.
    const std::vector<bool> shown = shownTiles(entry);
    for (size_t tile = 0; tile < shown.size(); ++tile)
        if (shown[tile])
            std::memset(tileBytes(entry, int(tile)), 0, tileBytes4);
}

void CharacterSpriteSet::flip(int entry, FlipDirection direction)
{
    if (!editable(entry))
        return;
    std::vector<IndexedImage> pictures;
    // Each picture is rendered, flipped as an image and stored back. Tiles shared between pictures
    // end up with whichever flipped picture storePictures reaches first.
    for (int p = 0; p < pictureCount(entry); ++p) {
        pictures.push_back(picture(entry, p));
        pictures.back().Flip(direction, false);
    }
    storePictures(entry, pictures);
}

void CharacterSpriteSet::copyFrom(int entry, int sourceEntry, int pictureNumber)
{
    if (!editable(entry) || !sameClass(entry, sourceEntry))
        return;
    CharacterSprite& sprite = sprites[size_t(entry)];
    const CharacterSprite& source = sprites[size_t(sourceEntry)];
    std::vector<std::pair<int, int>> copies; // (source tile, tile)
    // -1 copies the whole set, a valid picture number copies only that picture's cells, and any
    // other number copies nothing.
    if (pictureNumber == -1) {
        // Every tile the set owns or shows; tiles past its own that it does not show
        // belong to the next set.
        const std::vector<bool> shown = shownTiles(entry);
        for (int tile = 0; tile < tilesReachable(entry); ++tile)
            if (tile < sprite.ownTiles || shown[size_t(tile)])
                copies.emplace_back(tile, tile);
        // The fixed-colour character takes tiles only: its palette number is never
        // used for drawing, and changing it would change what the game reads there.
        if (isCharacter(entry) && !sprite.hasFixedPalette)
            sprite.paletteIndex = source.paletteIndex;
    } else if (pictureNumber >= 0 && pictureNumber < pictureCount(entry) &&
               pictureNumber < pictureCount(sourceEntry)) {
        // Same-class entries have pictures of matching shape, so cells pair up by index. A source
        // cell of -1 copies zeros, and a target cell of -1 is skipped when writing.
        const SpritePicture& to = sprite.pictures[size_t(pictureNumber)];
        const SpritePicture& from = source.pictures[size_t(pictureNumber)];
        for (size_t cell = 0; cell < to.tiles.size() && cell < from.tiles.size(); ++cell)
            copies.emplace_back(from.tiles[cell], to.tiles[cell]);
    }
    // Read every source tile first: the two sets may share bytes.
    std::vector<std::array<uint8_t, tileBytes4>> taken;
    for (const auto& [from, to] : copies) {
        std::array<uint8_t, tileBytes4> bytes{};
        if (const uint8_t* sourceBytes = tileBytes(sourceEntry, from))
            std::memcpy(bytes.data(), sourceBytes, tileBytes4);
        taken.push_back(bytes);
    }
    // Written only after every read, so a target tile that is also a later source is not read back
    // already overwritten.
    for (size_t i = 0; i < copies.size(); ++i)
        if (uint8_t* bytes = tileBytes(entry, copies[i].second))
            std::memcpy(bytes, taken[i].data(), tileBytes4);
}

IndexedImage CharacterSpriteSet::onFixedColours(int entry, const IndexedImage& picture) const
{
    // The character drawn with fixed colours has no palette of its own to take the
    // picture's colours: the entry its index names belongs to other characters. Its
    // picture is put onto the fixed colours instead.
    if (sprites[size_t(entry)].hasFixedPalette)
        return mapOntoColours(picture, fixedCharacterPalette);
    // For other entries this image is empty and callers use the original picture instead.
    return IndexedImage();
}

void CharacterSpriteSet::importImage(int entry, const IndexedImage& picture)
{
    if (!editable(entry))
        return;
    // The fixed entry takes the sheet mapped onto the fixed colours and keeps its palette. Other
    // entries take the sheet as it is and replace their own palette with its first 16 colours.
    // Only tiles that readSheetTiles marks taken are written; tilePixels holds 64 indices per
    // tile.
    const bool fixed = sprites[size_t(entry)].hasFixedPalette;
    const IndexedImage mapped = onFixedColours(entry, picture);
    const IndexedImage& sheet = fixed ? mapped : picture;
    const SheetTiles tiles = readSheetTiles(*this, entry, sheet);
    for (size_t tile = 0; tile < tiles.taken.size(); ++tile)
        if (tiles.taken[tile])
            encodeTilePixels(tiles.tilePixels.data() + 64 * tile, tileBytes(entry, int(tile)), 16);
    if (!fixed)
        for (int i = 0; i < 16; ++i)
            ownPalette(entry)[size_t(i)] = sheet.palette[size_t(i)];
}

std::vector<std::vector<int>> CharacterSpriteSet::sheetConflicts(int entry, const IndexedImage& picture) const
{
    if (!validEntry(entry))
        return {};
    // Runs the same reading as importImage but writes nothing, so conflicts can be shown before an
    // import; an invalid entry has none.
    const IndexedImage mapped = onFixedColours(entry, picture);
    return readSheetTiles(*this, entry, sprites[size_t(entry)].hasFixedPalette ? mapped : picture).conflicts;
}

int CharacterSpriteSet::rawTileCount(int entry) const
{
    // Characters always count their 181-tile pool, even outside the block; other entries count
    // their own tiles.
    if (isCharacter(entry))
        return CharacterSprite::tileCount;
    return validEntry(entry) ? sprites[size_t(entry)].ownTiles : 0;
}

std::vector<uint8_t> CharacterSpriteSet::rawTiles(int entry) const
{
    // Unreachable tiles are exported as zeros, so the file always holds rawTileCount * 32 bytes.
    std::vector<uint8_t> tiles(size_t(rawTileCount(entry)) * tileBytes4, 0);
    for (int tile = 0; tile < rawTileCount(entry); ++tile)
        if (const uint8_t* bytes = tileBytes(entry, tile))
            std::memcpy(tiles.data() + tileBytes4 * tile, bytes, tileBytes4);
    return tiles;
}

OperationResult CharacterSpriteSet::exportRaw(int entry, const std::string& binPath) const
{
    if (!validEntry(entry))
        return OperationResult::failure(character_messages::saveError);
    // A failed tile write returns before the palette file is written. The palette file gets the
    // colours the entry is drawn with, so the fixed entry exports the fixed colours.
    const OperationResult written = raw_pair::write(binPath, rawTiles(entry));
    if (!written.ok)
        return written;
    return raw_pair::write(raw_pair::paletteFileName(binPath), raw_pair::colourWords(displayPalette(entry)));
}

OperationResult CharacterSpriteSet::importRaw(int entry, const std::string& binPath)
{
    if (!validEntry(entry))
        return OperationResult::failure(character_messages::saveError);
    if (!editable(entry))
        return OperationResult::failure(readOnlyReason(entry));
    // The file must hold exactly rawTileCount * 32 bytes.
    const raw_pair::Read tiles = raw_pair::readExactly(binPath, size_t(rawTileCount(entry)) * tileBytes4,
                                                       isCharacter(entry) ? "a character's tiles" : "the set's tiles");
    if (!tiles.ok)
        return OperationResult::failure(tiles.reason);
    CharacterSprite& sprite = sprites[size_t(entry)];
    const std::string palettePath = raw_pair::paletteFileName(binPath);
    std::error_code error;
    // The palette file is optional. It is read only when it exists and the entry is not the fixed
    // one; symlink_status counts a link even when it is broken. A file of the wrong size fails
    // before any tile is written.
    const bool hasPalette = !sprite.hasFixedPalette &&
                            std::filesystem::exists(std::filesystem::symlink_status(pathFromUtf8(palettePath), error));
    raw_pair::Read words;
    if (hasPalette) {
        words = raw_pair::readExactly(palettePath, raw_pair::paletteFileSize, "16 colour words");
        if (!words.ok)
            return OperationResult::failure(words.reason);
    }
    // Only the tiles the set owns or shows: the rest of a character's 181 are the next set's.
    const std::vector<bool> shown = shownTiles(entry);
    for (int tile = 0; tile < tilesReachable(entry); ++tile)
        if (tile < sprite.ownTiles || shown[size_t(tile)])
            std::memcpy(tileBytes(entry, tile), tiles.bytes.data() + tileBytes4 * tile, tileBytes4);
    // The palette is replaced only after the tiles, and only when a palette file was read.
    if (hasPalette)
        ownPalette(entry) = raw_pair::coloursFromWords(words.bytes);
    return OperationResult::success();
}

bool CharacterSpriteSet::importFrame(int entry, int pictureNumber, const IndexedImage& source)
{
    if (!editable(entry) || pictureNumber < 0 || pictureNumber >= pictureCount(entry) || !source.hasPixels())
        return false;
    const SpritePicture& layout = sprites[size_t(entry)].pictures[size_t(pictureNumber)];
    // The source may be smaller than the picture. It is mapped onto the colours the entry is drawn
    // with and placed at the top left of a blank picture-sized image, so any area it leaves
    // uncovered writes colour 0.
    if (source.width > layout.width || source.height > layout.height)
        return false;
    const IndexedImage mapped = mapOntoColours(source, displayPalette(entry));
    IndexedImage full;
    full.Create(layout.width, layout.height);
    for (int y = 0; y < mapped.height; ++y)
        for (int x = 0; x < mapped.width; ++x)
            full.setPixel(x, y, mapped.pixel(x, y));
    // Only this picture's cells: a tile it shares with another picture takes its drawing.
    uint8_t pixels[64];
    const int columns = layout.width / 8;
    for (size_t cell = 0; cell < layout.tiles.size(); ++cell) {
        uint8_t* bytes = tileBytes(entry, layout.tiles[cell]);
        if (!bytes)
            continue; // the layout shows no stored tile there
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                pixels[8 * row + col] = full.pixel(8 * (int(cell) % columns) + col, 8 * (int(cell) / columns) + row);
        encodeTilePixels(pixels, bytes, 16);
    }
    return true;
}

void CharacterSpriteSet::setTransparentColour(int entry, int index)
{
    if (!editable(entry) || sprites[size_t(entry)].hasFixedPalette || index < 0 || index > 15)
        return;
    // Swaps index 0 with `index` in both the pixels and the palette, so every shown pixel keeps
    // its colour. With index 5, pixels 0 become 5, pixels 5 become 0, and palette entries 0 and 5
    // trade places. Tiles no picture shows keep their indices.
    const std::vector<bool> shown = shownTiles(entry);
    uint8_t pixels[64];
    for (size_t tile = 0; tile < shown.size(); ++tile) {
        if (!shown[tile])
            continue;
        uint8_t* bytes = tileBytes(entry, int(tile));
        decodeTile(bytes, pixels, 16);
        for (uint8_t& pixel : pixels)
            pixel = pixel == 0 ? uint8_t(index) : pixel == index ? 0 : pixel;
        encodeTilePixels(pixels, bytes, 16);
    }
    std::swap(ownPalette(entry)[0], ownPalette(entry)[size_t(index)]);
}

bool CharacterSpriteSet::setBattlePalette(int character, int paletteNumber)
{
    // Only characters not drawn with fixed colours, with a choice from 0 to battlePaletteChoices -
    // 1; only paletteIndex changes until save writes it.
    if (!isCharacter(character) || sprites[size_t(character)].hasFixedPalette || paletteNumber < 0 ||
        paletteNumber >= battlePaletteChoices)
        return false;
    sprites[size_t(character)].paletteIndex = uint8_t(paletteNumber);
    return true;
}

bool CharacterSpriteSet::usesColoursHiddenInBattle(int character) const
{
    if (!isCharacter(character))
        return false;
    // True as soon as one shown tile holds an index at or above battleColours.
    const std::vector<bool> shown = shownTiles(character);
    uint8_t pixels[64];
    for (size_t tile = 0; tile < shown.size(); ++tile) {
        if (!shown[tile])
            continue;
        decodeTile(tileBytes(character, int(tile)), pixels, 16);
        if (std::any_of(std::begin(pixels), std::end(pixels), [](uint8_t p) { return p >= battleColours; }))
            return true;
    }
    return false;
}

OperationResult CharacterSpriteSet::save(RomImage& rom) const
{
    // All three ranges are checked before anything is written.
    if (!rom.holds(paletteOffset, size_t(paletteCount) * 32) ||
        !rom.holds(paletteCopyOffset, size_t(copiedPalettes) * 32) || !rom.holds(graphicsBlockOffset, graphicsBlockSize))
        return OperationResult::failure(character_messages::saveError);

    std::vector<uint8_t> paletteBytes;
    for (const auto& palette : palettes) {
        for (const RgbColor& colour : palette) {
            const SnesWordBytes word = rgbToSnes(colour);
            paletteBytes.push_back(word.low);
            paletteBytes.push_back(word.high);
        }
    }
    // Every palette goes to paletteOffset, and the first copiedPalettes of them are also written
    // at paletteCopyOffset. Each further write runs only while the earlier ones succeeded.
    bool written = rom.writeAt(paletteOffset, paletteBytes.data(), paletteBytes.size()) &&
                   rom.writeAt(paletteCopyOffset, paletteBytes.data(), size_t(copiedPalettes) * 32);
    for (int c = 0; c < characterCount && written; ++c)
        written = rom.writeAt(paletteIndexOffset + uint32_t(c), &sprites[size_t(c)].paletteIndex, 1);

    // Tiles are written in place, and only those some shown picture uses: tiles no
    // picture shows keep their bytes in the ROM, and nothing lands past a set's tiles.
    uint8_t stored[tileBytes4];
    for (int e = 0; e < entryCount && written; ++e) {
        const std::vector<bool> shown = shownTiles(e);
        for (size_t tile = 0; tile < shown.size() && written; ++tile) {
            if (!shown[tile])
                continue;
            const uint8_t* bytes = tileBytes(e, int(tile));
            const uint32_t place = graphicsBlockOffset + uint32_t(sprites[size_t(e)].graphicsOffset) + uint32_t(tileBytes4 * tile);
            // A tile equal to what the ROM already holds is skipped, so an unchanged set writes
            // nothing. Sets that overlap write the same bytes to the same place.
            if (rom.readExact(place, stored, tileBytes4) && std::memcmp(stored, bytes, tileBytes4) == 0)
                continue;
            written = rom.writeAt(place, bytes, tileBytes4);
        }
    }
    if (!written)
        return OperationResult::failure(character_messages::saveError);
    return OperationResult::success();
}

CharacterSnapshot CharacterSpriteSet::snapshot(const CharacterSnapshot* previous) const
{
    CharacterSnapshot taken;
    // The graphics are split into 4 KB pieces, and the last piece may be shorter. Each piece, the
    // choices and the palettes go to SharedPart::keep together with the previous snapshot's
    // matching part.
    for (size_t piece = 0; piece < CharacterSnapshot::pieceCount; ++piece) {
        const size_t start = piece * CharacterSnapshot::pieceBytes;
        const size_t end = std::min(graphics.size(), start + CharacterSnapshot::pieceBytes);
        const CharacterSnapshot::Piece bytes(graphics.begin() + long(start), graphics.begin() + long(end));
        taken.graphics[piece] = SharedPart<CharacterSnapshot::Piece>::keep(bytes, previous ? &previous->graphics[piece] : nullptr);
    }
    CharacterSnapshot::Choices choices{};
    // Only characters have choices kept: choices has characterCount slots.
    for (size_t c = 0; c < choices.size(); ++c)
        choices[c] = sprites[c].paletteIndex;
    taken.paletteChoices = SharedPart<CharacterSnapshot::Choices>::keep(choices, previous ? &previous->paletteChoices : nullptr);
    taken.palettes = SharedPart<CharacterSnapshot::Palettes>::keep(palettes, previous ? &previous->palettes : nullptr);
    return taken;
}

void CharacterSpriteSet::restore(const CharacterSnapshot& snapshot)
{
    // Each piece is copied back at its offset, so graphics must already have its loaded size.
    // Placement and pictures are not rebuilt, as they come from ROM tables the snapshot does not
    // hold.
    palettes = *snapshot.palettes;
    for (size_t piece = 0; piece < CharacterSnapshot::pieceCount; ++piece) {
        const CharacterSnapshot::Piece& bytes = *snapshot.graphics[piece];
        std::copy(bytes.begin(), bytes.end(), graphics.begin() + long(piece * CharacterSnapshot::pieceBytes));
    }
    for (size_t c = 0; c < size_t(characterCount); ++c)
        sprites[c].paletteIndex = (*snapshot.paletteChoices)[c];
}
