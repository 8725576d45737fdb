#include "file/utf8_path.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/characters/sheet_tiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "image/nearest_colour.h"
#include "rom/exchange/raw_pair.h"
#include "rom/characters/character_snapshot.h"
#include "rom/rom_image.h"
#include "rom/snes_color.h"
#include "rom/tile_codec.h"

const std::array<RgbColor, 16> fixedCharacterPalette = {
    RgbColor(248, 40, 0),    RgbColor(88, 16, 64),   RgbColor(248, 248, 216), RgbColor(144, 0, 0),
    RgbColor(248, 248, 248), RgbColor(200, 128, 248), RgbColor(248, 248, 248), RgbColor(136, 112, 136),
    RgbColor(184, 144, 0),   RgbColor(144, 0, 0),    RgbColor(200, 128, 248), RgbColor(128, 88, 216),
    RgbColor(160, 40, 32),   RgbColor(240, 128, 80), RgbColor(112, 56, 0),    RgbColor(144, 120, 80),
};

namespace {

// A palette choice above this is not one the game uses for field sprites.
constexpr uint8_t highestPaletteChoice = 8;

bool validCharacter(int character)
{
    return character >= 0 && character < CharacterSpriteSet::characterCount;
}

} // namespace

int CharacterSpriteSet::tileOffset(int frame, int tileInFrame) const
{
    const int offset = frameLayout[size_t(frame * 6 + tileInFrame)];
    // Tiles are 32 bytes; an entry between tiles or past the 181st names no tile.
    if (offset % 32 != 0 || offset + 32 > CharacterSprite::graphicsBytes)
        return -1;
    return offset;
}

bool CharacterSpriteSet::load(const RomImage& rom)
{
    if (!rom.holds(paletteOffset, size_t(paletteCount) * 32) || !rom.holds(graphicsBlockOffset, graphicsBlockSize))
        return false;

    uint8_t layoutBytes[layoutEntries * 2];
    uint8_t paletteBytes[paletteCount * 32];
    uint8_t paletteChoices[characterCount];
    uint8_t addressLow[characterCount * 2];
    uint8_t addressBank[characterCount * 2];
    if (!rom.readExact(frameLayoutOffset, layoutBytes, sizeof layoutBytes) ||
        !rom.readExact(paletteOffset, paletteBytes, sizeof paletteBytes) ||
        !rom.readExact(paletteIndexOffset, paletteChoices, sizeof paletteChoices) ||
        !rom.readExact(addressLowOffset, addressLow, sizeof addressLow) ||
        !rom.readExact(addressBankOffset, addressBank, sizeof addressBank))
        return false;

    for (int i = 0; i < layoutEntries; ++i)
        frameLayout[size_t(i)] = uint16_t(layoutBytes[2 * i] | layoutBytes[2 * i + 1] << 8);
    for (int p = 0; p < paletteCount; ++p)
        for (int c = 0; c < 16; ++c)
            palettes[size_t(p)][size_t(c)] = snesToRgb(paletteBytes[p * 32 + c * 2], paletteBytes[p * 32 + c * 2 + 1]);

    // Each character's tiles are read on their own (the file holds the whole block, as
    // checked above): 181 tiles, not the 212 KB block, per character.
    std::vector<uint8_t> graphics(CharacterSprite::graphicsBytes);
    for (int c = 0; c < characterCount; ++c) {
        CharacterSprite& sprite = characters[size_t(c)];
        sprite.paletteIndex = paletteChoices[c] > highestPaletteChoice ? 0 : paletteChoices[c];
        sprite.hasFixedPalette = c == fixedPaletteCharacter;
        sprite.graphicsOffset =
            int32_t(addressBank[2 * c]) << 16 | int32_t(addressLow[2 * c + 1]) << 8 | addressLow[2 * c];
        sprite.graphicsOffset -= graphicsBlockAddress;
        sprite.graphicsInBlock = sprite.graphicsOffset >= 0 &&
                                 sprite.graphicsOffset + CharacterSprite::graphicsBytes <= int32_t(graphicsBlockSize);
        std::memset(sprite.tilePixels.data(), 0, sprite.tilePixels.size());
        sprite.tilesChanged = false;
        if (sprite.graphicsInBlock &&
            rom.readExact(graphicsBlockOffset + uint32_t(sprite.graphicsOffset), graphics.data(), graphics.size())) {
            for (int t = 0; t < CharacterSprite::tileCount; ++t)
                decodeTile(graphics.data() + t * 32, sprite.tilePixels.data() + t * 64, 16);
        }
        rebuildFrames(c);
    }
    return true;
}

const std::array<RgbColor, 16>& CharacterSpriteSet::displayPalette(int character) const
{
    const CharacterSprite& sprite = characters[size_t(character)];
    return sprite.hasFixedPalette ? fixedCharacterPalette : ownPalette(character);
}

void CharacterSpriteSet::rebuildFrames(int character)
{
    if (!validCharacter(character))
        return;
    CharacterSprite& sprite = characters[size_t(character)];
    const std::array<RgbColor, 16>& colours = displayPalette(character);
    for (int f = 0; f < CharacterSprite::frameCount; ++f) {
        IndexedImage& frame = sprite.frames[size_t(f)];
        frame.Create(CharacterSprite::frameWidth, CharacterSprite::frameHeight);
        for (int i = 0; i < 16; ++i)
            frame.SetPaletteEntry(uint8_t(i), colours[size_t(i)]);
        // The frame starts blank: a tile of index 0 only (every tile of a character
        // without graphics) leaves it as it is.
        for (int t = 0; t < 6; ++t) {
            const int offset = tileOffset(f, t);
            if (offset >= 0 && !tileIsBlank(sprite.tilePixels.data() + 2 * offset))
                frame.PutTile(sprite.tilePixels.data() + 2 * offset, t % 2, t / 2);
        }
    }
}

void CharacterSpriteSet::setPixel(int character, int frame, int x, int y, uint8_t index)
{
    if (!validCharacter(character) || frame < 0 || frame >= CharacterSprite::frameCount || x < 0 ||
        x >= CharacterSprite::frameWidth || y < 0 || y >= CharacterSprite::frameHeight)
        return;
    const int offset = tileOffset(frame, 2 * (y / 8) + x / 8);
    if (offset < 0)
        return;
    characters[size_t(character)].tilePixels[size_t(2 * offset + 8 * (y % 8) + x % 8)] = index;
    characters[size_t(character)].tilesChanged = true;
    rebuildFrames(character);
    shareTiles(character);
}

void CharacterSpriteSet::refreshPalette(int character)
{
    if (!validCharacter(character) || characters[size_t(character)].hasFixedPalette)
        return;
    CharacterSprite& sprite = characters[size_t(character)];
    for (IndexedImage& frame : sprite.frames)
        for (int i = 0; i < 16; ++i)
            frame.SetPaletteEntry(uint8_t(i), ownPalette(character)[size_t(i)]);
}

void CharacterSpriteSet::refreshPalettes()
{
    for (int c = 0; c < characterCount; ++c)
        refreshPalette(c);
}

// The frames are what the user sees and what the save writes; carrying them back into
// the shared tiles (the first frame that shows a tile decides, as in the save) keeps
// an edit that changed only the frames alive through the next rebuild.
void CharacterSpriteSet::storeFramesInTiles(int character)
{
    CharacterSprite& sprite = characters[size_t(character)];
    sprite.tilesChanged = true;
    std::array<bool, CharacterSprite::tileCount> taken{};
    for (int f = 0; f < CharacterSprite::frameCount; ++f) {
        const IndexedImage& frame = sprite.frames[size_t(f)];
        for (int t = 0; t < 6; ++t) {
            const int offset = tileOffset(f, t);
            if (offset < 0 || taken[size_t(offset / 32)] || !frame.hasPixels())
                continue;
            taken[size_t(offset / 32)] = true;
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 8; ++col)
                    sprite.tilePixels[size_t(2 * offset + row * 8 + col)] = frame.pixel(8 * (t % 2) + col, 8 * (t / 2) + row);
        }
    }
    shareTiles(character);
}

// Characters whose graphics addresses overlap show the same ROM bytes: a tile edited
// in one is the other's tile too. Without this the other kept its copy from the
// load, showed it, and, once changed itself, wrote it back over the edit. Overlaps
// that are not a whole number of tiles apart share no tile and are left alone.
void CharacterSpriteSet::shareTiles(int character)
{
    const CharacterSprite& source = characters[size_t(character)];
    if (!source.graphicsInBlock)
        return;
    for (int other = 0; other < characterCount; ++other) {
        CharacterSprite& target = characters[size_t(other)];
        const int32_t distance = source.graphicsOffset - target.graphicsOffset;
        if (other == character || !target.graphicsInBlock || distance % 32 != 0 ||
            std::abs(distance) >= CharacterSprite::graphicsBytes)
            continue;
        const int shift = distance / 32; // source tile t is target tile t + shift
        bool changed = false;
        for (int t = std::max(0, -shift); t < CharacterSprite::tileCount && t + shift < CharacterSprite::tileCount; ++t) {
            const auto from = source.tilePixels.begin() + 64 * t;
            const auto to = target.tilePixels.begin() + 64 * (t + shift);
            if (!std::equal(from, from + 64, to)) {
                std::copy_n(from, 64, to);
                changed = true;
            }
        }
        if (changed)
            rebuildFrames(other);
    }
}

void CharacterSpriteSet::clearImage(int character)
{
    if (!validCharacter(character))
        return;
    CharacterSprite& sprite = characters[size_t(character)];
    for (IndexedImage& frame : sprite.frames) {
        frame.Create(CharacterSprite::frameWidth, CharacterSprite::frameHeight);
        for (int i = 0; i < 16; ++i)
            frame.SetPaletteEntry(uint8_t(i), ownPalette(character)[size_t(i)]);
    }
    storeFramesInTiles(character);
}

void CharacterSpriteSet::flip(int character, FlipDirection direction)
{
    if (!validCharacter(character))
        return;
    for (IndexedImage& frame : characters[size_t(character)].frames)
        frame.Flip(direction, false);
    storeFramesInTiles(character);
}

void CharacterSpriteSet::copyFrom(int character, int sourceCharacter, int frame)
{
    if (!validCharacter(character) || !validCharacter(sourceCharacter) || character == sourceCharacter)
        return;
    CharacterSprite& sprite = characters[size_t(character)];
    const CharacterSprite& source = characters[size_t(sourceCharacter)];
    sprite.tilesChanged = true;
    if (frame == -1) {
        sprite.tilePixels = source.tilePixels;
        // The fixed-colour character takes tiles only: its palette number is never
        // used for drawing, and changing it would change what the game reads there.
        if (!sprite.hasFixedPalette)
            sprite.paletteIndex = source.paletteIndex;
    } else if (frame >= 0 && frame < CharacterSprite::frameCount) {
        for (int t = 0; t < 6; ++t) {
            const int offset = tileOffset(frame, t);
            if (offset >= 0)
                std::copy_n(source.tilePixels.begin() + 2 * offset, 64, sprite.tilePixels.begin() + 2 * offset);
        }
    }
    rebuildFrames(character);
    shareTiles(character);
}

IndexedImage CharacterSpriteSet::onFixedColours(int character, const IndexedImage& picture) const
{
    // The character drawn with fixed colours has no palette of its own to take the
    // picture's colours: the entry its index names belongs to other characters. Its
    // picture is put onto the fixed colours instead.
    if (characters[size_t(character)].hasFixedPalette)
        return mapOntoColours(picture, fixedCharacterPalette);
    return IndexedImage();
}

void CharacterSpriteSet::importImage(int character, const IndexedImage& picture)
{
    if (!validCharacter(character))
        return;
    CharacterSprite& sprite = characters[size_t(character)];
    const IndexedImage mapped = onFixedColours(character, picture);
    const IndexedImage& sheet = sprite.hasFixedPalette ? mapped : picture;
    sprite.tilesChanged = true;
    sprite.tilePixels = readSheetTiles(*this, character, sheet).tilePixels;
    if (!sprite.hasFixedPalette)
        for (int i = 0; i < 16; ++i)
            ownPalette(character)[size_t(i)] = sheet.palette[size_t(i)];
    rebuildFrames(character);
    shareTiles(character);
}

std::vector<std::vector<int>> CharacterSpriteSet::sheetConflicts(int character, const IndexedImage& picture) const
{
    if (!validCharacter(character))
        return {};
    const IndexedImage mapped = onFixedColours(character, picture);
    return readSheetTiles(*this, character, characters[size_t(character)].hasFixedPalette ? mapped : picture)
        .conflicts;
}

std::vector<uint8_t> CharacterSpriteSet::rawTiles(int character) const
{
    const CharacterSprite& sprite = characters[size_t(character)];
    std::vector<uint8_t> tiles(CharacterSprite::graphicsBytes);
    for (int t = 0; t < CharacterSprite::tileCount; ++t)
        encodeTilePixels(sprite.tilePixels.data() + 64 * t, tiles.data() + 32 * t, 16);
    return tiles;
}

OperationResult CharacterSpriteSet::exportRaw(int character, const std::string& binPath) const
{
    if (!validCharacter(character))
        return OperationResult::failure(character_messages::saveError);
    const OperationResult written = raw_pair::write(binPath, rawTiles(character));
    if (!written.ok)
        return written;
    return raw_pair::write(raw_pair::paletteFileName(binPath), raw_pair::colourWords(displayPalette(character)));
}

OperationResult CharacterSpriteSet::importRaw(int character, const std::string& binPath)
{
    if (!validCharacter(character))
        return OperationResult::failure(character_messages::saveError);
    const raw_pair::Read tiles = raw_pair::readExactly(binPath, CharacterSprite::graphicsBytes, "a character's tiles");
    if (!tiles.ok)
        return OperationResult::failure(tiles.reason);
    CharacterSprite& sprite = characters[size_t(character)];
    const std::string palettePath = raw_pair::paletteFileName(binPath);
    std::error_code error;
    const bool hasPalette = !sprite.hasFixedPalette && std::filesystem::exists(std::filesystem::symlink_status(pathFromUtf8(palettePath), error));
    raw_pair::Read words;
    if (hasPalette) {
        words = raw_pair::readExactly(palettePath, raw_pair::paletteFileSize, "16 colour words");
        if (!words.ok)
            return OperationResult::failure(words.reason);
    }
    for (int t = 0; t < CharacterSprite::tileCount; ++t)
        decodeTile(tiles.bytes.data() + 32 * t, sprite.tilePixels.data() + 64 * t, 16);
    sprite.tilesChanged = true;
    if (hasPalette)
        ownPalette(character) = raw_pair::coloursFromWords(words.bytes);
    rebuildFrames(character);
    shareTiles(character);
    if (hasPalette)
        refreshPalettes();
    return OperationResult::success();
}

bool CharacterSpriteSet::importFrame(int character, int frame, const IndexedImage& picture)
{
    if (!validCharacter(character) || frame < 0 || frame >= CharacterSprite::frameCount ||
        picture.width > CharacterSprite::frameWidth || picture.height > CharacterSprite::frameHeight ||
        !picture.hasPixels())
        return false;
    CharacterSprite& sprite = characters[size_t(character)];
    const IndexedImage mapped = mapOntoColours(picture, displayPalette(character));
    sprite.tilesChanged = true;
    for (int t = 0; t < 6; ++t) {
        const int offset = tileOffset(frame, t);
        if (offset < 0)
            continue; // the layout shows no stored tile there
        uint8_t* tile = sprite.tilePixels.data() + 2 * offset;
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                const int x = 8 * (t % 2) + col;
                const int y = 8 * (t / 2) + row;
                tile[8 * row + col] = mapped.contains(x, y) ? mapped.pixel(x, y) : 0;
            }
        }
    }
    rebuildFrames(character);
    shareTiles(character);
    return true;
}

void CharacterSpriteSet::setTransparentColour(int character, int index)
{
    if (!validCharacter(character) || characters[size_t(character)].hasFixedPalette || index < 0 || index > 15)
        return;
    CharacterSprite& sprite = characters[size_t(character)];
    for (IndexedImage& frame : sprite.frames)
        frame.SwapColors(0, index);
    std::swap(ownPalette(character)[0], ownPalette(character)[size_t(index)]);
    storeFramesInTiles(character);
}

void CharacterSpriteSet::markTilesSaved()
{
    for (CharacterSprite& sprite : characters)
        sprite.tilesChanged = false;
}

void CharacterSpriteSet::encodeFrames(const CharacterSprite& sprite,
                                      std::array<uint8_t, CharacterSprite::graphicsBytes>& graphics,
                                      std::array<bool, CharacterSprite::tileCount>& taken) const
{
    graphics.fill(0);
    taken.fill(false);
    for (int f = 0; f < CharacterSprite::frameCount; ++f) {
        for (int t = 0; t < 6; ++t) {
            const int offset = tileOffset(f, t);
            if (offset < 0 || taken[size_t(offset / 32)])
                continue;
            // The first frame that shows a tile decides its content.
            encodeTile(sprite.frames[size_t(f)], t % 2, t / 2, graphics.data() + offset, 16);
            taken[size_t(offset / 32)] = true;
        }
    }
}

OperationResult CharacterSpriteSet::save(RomImage& rom) const
{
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
    bool written = rom.writeAt(paletteOffset, paletteBytes.data(), paletteBytes.size()) &&
                   rom.writeAt(paletteCopyOffset, paletteBytes.data(), size_t(copiedPalettes) * 32);

    std::array<uint8_t, CharacterSprite::graphicsBytes> graphics;
    std::array<bool, CharacterSprite::tileCount> taken;
    for (int c = 0; c < characterCount && written; ++c) {
        const CharacterSprite& sprite = characters[size_t(c)];
        written = rom.writeAt(paletteIndexOffset + uint32_t(c), &sprite.paletteIndex, 1);
        if (!sprite.graphicsInBlock || !sprite.tilesChanged)
            continue;
        encodeFrames(sprite, graphics, taken);
        // Tiles no frame shows keep their bytes in the ROM.
        for (int t = 0; t < CharacterSprite::tileCount && written; ++t) {
            if (taken[size_t(t)])
                written = rom.writeAt(graphicsBlockOffset + uint32_t(sprite.graphicsOffset + t * 32),
                                      graphics.data() + t * 32, 32);
        }
    }
    if (!written)
        return OperationResult::failure(character_messages::saveError);
    return OperationResult::success();
}

CharacterSnapshot CharacterSpriteSet::snapshot(const CharacterSnapshot* previous) const
{
    CharacterSnapshot taken;
    CharacterSnapshot::Choices choices{};
    for (size_t c = 0; c < characters.size(); ++c) {
        taken.tiles[c] =
            SharedPart<CharacterSnapshot::Tiles>::keep(characters[c].tilePixels, previous ? &previous->tiles[c] : nullptr);
        choices[c] = characters[c].paletteIndex;
    }
    taken.paletteChoices = SharedPart<CharacterSnapshot::Choices>::keep(choices, previous ? &previous->paletteChoices : nullptr);
    taken.palettes = SharedPart<CharacterSnapshot::Palettes>::keep(palettes, previous ? &previous->palettes : nullptr);
    return taken;
}

void CharacterSpriteSet::restore(const CharacterSnapshot& snapshot)
{
    palettes = *snapshot.palettes;
    for (size_t c = 0; c < characters.size(); ++c) {
        CharacterSprite& sprite = characters[c];
        if (sprite.tilePixels != *snapshot.tiles[c]) {
            sprite.tilePixels = *snapshot.tiles[c];
            sprite.tilesChanged = true;
        }
        sprite.paletteIndex = (*snapshot.paletteChoices)[c];
        rebuildFrames(int(c));
    }
}
