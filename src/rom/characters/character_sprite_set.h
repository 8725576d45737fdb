#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "image/indexed_image.h"
#include "rom/rom_image.h"
#include "rom/characters/character_sprite.h"
#include "rom/operation_result.h"

struct CharacterSnapshot;

// The field sprites of the 22 playable and guest characters, their 32 palettes and the
// frame layout all characters share.
class CharacterSpriteSet {
public:
    static constexpr int characterCount = 22;
    static constexpr int paletteCount = 32;
    static constexpr int layoutEntries = CharacterSprite::frameCount * 6;
    // Esper Terra is always drawn with a palette of her own, not with a ROM entry.
    static constexpr int fixedPaletteCharacter = 18;

    static constexpr uint32_t frameLayoutOffset = 0x00CE3A;
    static constexpr uint32_t addressLowOffset = 0x00D0F2;
    static constexpr uint32_t addressBankOffset = 0x00D23C;
    static constexpr uint32_t graphicsBlockOffset = 0x150000;
    static constexpr uint32_t graphicsBlockSize = 0x35000;
    static constexpr uint32_t paletteOffset = 0x268000;
    static constexpr uint32_t paletteIndexOffset = 0x02CE2B;
    static constexpr uint32_t paletteCopyOffset = 0x2D6300; // palettes 0-5 again
    static constexpr int copiedPalettes = 6;
    // Graphics addresses are CPU addresses; the block starts at 0xD50000.
    static constexpr int32_t graphicsBlockAddress = 0xD50000;

    std::array<std::array<RgbColor, 16>, paletteCount> palettes{};
    std::array<uint16_t, layoutEntries> frameLayout{};
    std::array<CharacterSprite, characterCount> characters;

    // Reads every character; false (set unchanged) when the ROM is too short to hold
    // the areas read.
    bool load(const RomImage& rom);
    // Writes palettes, palette choices and the tiles some frame shows. Nothing is
    // written when the ROM does not hold every area written.
    OperationResult save(RomImage& rom) const;
    // The file now holds every character's tiles: the next save writes only tiles
    // changed after this.
    void markTilesSaved();

    // What an undo step keeps of the set, sharing every part that equals the same
    // part of `previous` (nothing: share nothing).
    CharacterSnapshot snapshot(const CharacterSnapshot* previous) const;
    // Puts a snapshot back and rebuilds every character's frames; a character whose
    // tiles change is marked so, so the next save writes them.
    void restore(const CharacterSnapshot& snapshot);

    void rebuildFrames(int character);
    void setPixel(int character, int frame, int x, int y, uint8_t index);
    void refreshPalette(int character);
    // Every character's frames take their palette again: characters share palettes,
    // so one changed colour may show in several of them.
    void refreshPalettes();
    void clearImage(int character);
    void flip(int character, FlipDirection direction);
    void copyFrom(int character, int sourceCharacter, int frame);
    // The whole sheet (see composeSpriteSheet); what lies outside the picture becomes
    // colour 0. Of a tile several frames show, the copy that changed is taken (see
    // readSheetTiles). The fixed-colour character's picture is put onto its fixed colours.
    void importImage(int character, const IndexedImage& sheet);
    // The groups of frames of `sheet` that show one tile and changed it differently;
    // empty when the sheet's frames agree with the tiles the game shares.
    std::vector<std::vector<int>> sheetConflicts(int character, const IndexedImage& sheet) const;
    // One 16x24 frame, put onto the colours the character is drawn with (a frame
    // shares its palette with the 39 others, so the palette never changes); a smaller
    // picture leaves the rest colour 0. False, nothing changed, for a larger picture
    // or a frame outside 0-39.
    bool importFrame(int character, int frame, const IndexedImage& picture);
    void setTransparentColour(int character, int index);

    // The raw pair: the character's 181 tiles as the ROM stores them (5,792 bytes) and
    // its 16 colours as the game's colour words (32 bytes) beside them. Importing
    // replaces the tiles and the palette's colours; a file of another size is refused
    // with the sizes found and expected, and nothing changes. A missing .pal keeps the
    // colours; the fixed-colour character never takes a palette.
    OperationResult exportRaw(int character, const std::string& binPath) const;
    // The .bin's bytes: the 181 tiles as the ROM stores them.
    std::vector<uint8_t> rawTiles(int character) const;
    OperationResult importRaw(int character, const std::string& binPath);

    // The colours a character's frames are drawn with.
    const std::array<RgbColor, 16>& displayPalette(int character) const;
    // The palette entry a character uses, also for the one drawn with fixed colours.
    std::array<RgbColor, 16>& ownPalette(int character)
    {
        return palettes[characters[size_t(character)].paletteIndex % paletteCount];
    }
    const std::array<RgbColor, 16>& ownPalette(int character) const
    {
        return palettes[characters[size_t(character)].paletteIndex % paletteCount];
    }
    // Byte offset of frame tile (frame, 2 * row + column) in the character's graphics,
    // or -1 when the layout entry does not name one of the 181 tiles.
    int tileOffset(int frame, int tileInFrame) const;

private:
    // The picture on the fixed colours for the character drawn with them; no picture
    // for the others, which take the picture's own colours.
    IndexedImage onFixedColours(int character, const IndexedImage& picture) const;
    void encodeFrames(const CharacterSprite& sprite, std::array<uint8_t, CharacterSprite::graphicsBytes>& graphics,
                      std::array<bool, CharacterSprite::tileCount>& taken) const;
    void storeFramesInTiles(int character);
    void shareTiles(int character);
};

// The colours character 18 is always drawn with.
extern const std::array<RgbColor, 16> fixedCharacterPalette;

namespace character_messages {
inline constexpr const char* saveError = "Error saving character sprites data";
} // namespace character_messages
