#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "image/flip_direction.h"
#include "image/indexed_image.h"
#include "rom/rom_image.h"
#include "rom/characters/character_sprite.h"
#include "rom/operation_result.h"

struct CharacterSnapshot;

// Every field sprite of the ROM: the 165 sets of the field (the 22 playable and guest
// characters first, then NPCs, objects and special pictures) and the vehicles' sheet,
// the 32 field palettes and the pose table the sets share. The graphics block's bytes
// are held as the ROM stores them and are the one copy of every tile: pictures are
// composed from them when asked, with the palette they are drawn with.
class CharacterSpriteSet {
public:
    static constexpr int characterCount = 22;
    static constexpr int fieldSetCount = 165;
    // The vehicles' tiles follow the sets; the page lists them as one more entry.
    static constexpr int vehiclesEntry = fieldSetCount;
    static constexpr int entryCount = fieldSetCount + 1;
    static constexpr int paletteCount = 32;
    static constexpr int poseCount = 58;
    static constexpr int layoutEntries = poseCount * 6;
    // Esper Terra is always drawn with a palette of her own, not with a ROM entry.
    static constexpr int fixedPaletteCharacter = 18;
    // The battle palettes a character may take: the ones the field shares (battle
    // palette 6 holds Esper Terra's colours).
    static constexpr int battlePaletteChoices = 6;
    // Battle draws colours 0-11 of a character's palette; 12-15 are shared status colours.
    static constexpr int battleColours = 12;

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
    // The sets end where the vehicles' 256 tiles begin (D8/3000).
    static constexpr int32_t vehiclesOffset = 0x33000;
    static constexpr int vehicleTiles = 256;
    static constexpr int vehiclesPalette = 7;

    std::array<std::array<RgbColor, 16>, paletteCount> palettes{};
    std::array<uint16_t, layoutEntries> frameLayout{};
    // Entry s of the page: set s, and the vehicles last.
    std::vector<CharacterSprite> sprites = std::vector<CharacterSprite>(entryCount);
    // The graphics block as the ROM stores it: 4-bit planar tiles.
    std::vector<uint8_t> graphics = std::vector<uint8_t>(graphicsBlockSize, 0);
    // The field palette each set other than the 22 is shown with. The ROM says nothing
    // of it (maps and NPC records choose), so it is the editor's choice, not an edit.
    std::array<uint8_t, entryCount> shownPalette{};

    // Reads every set; false (set unchanged) when the ROM is too short to hold the
    // areas read.
    bool load(const RomImage& rom);
    // Writes palettes, the 22's palette choices and the tiles some shown picture uses,
    // each in its place. Nothing is written when the ROM does not hold every area written.
    OperationResult save(RomImage& rom) const;

    // What an undo step keeps of the set, sharing every part that equals the same
    // part of `previous` (nothing: share nothing).
    CharacterSnapshot snapshot(const CharacterSnapshot* previous) const;
    void restore(const CharacterSnapshot& snapshot);

    static std::string entryName(int entry);
    static bool validEntry(int entry) { return entry >= 0 && entry < entryCount; }
    static bool isCharacter(int entry) { return entry >= 0 && entry < characterCount; }
    // Why an entry cannot be edited; empty when it can.
    std::string readOnlyReason(int entry) const;
    // Asked for every pixel a brush paints: a set is editable where its graphics lie
    // inside the block (readOnlyReason says why not).
    bool editable(int entry) const { return validEntry(entry) && sprites[size_t(entry)].graphicsInBlock; }
    // Entries that take each other's pictures with Copy: the same kind and tile count.
    bool sameClass(int entry, int other) const;

    int pictureCount(int entry) const;
    // Picture p of the entry with the colours it is drawn with (16 entries).
    IndexedImage picture(int entry, int pictureNumber) const;
    uint8_t pixel(int entry, int pictureNumber, int x, int y) const;
    // Colour index of pixel (x, y) of the entry's tile.
    uint8_t tilePixel(int entry, int tile, int x, int y) const;

    void setPixel(int entry, int pictureNumber, int x, int y, uint8_t index);
    void clearImage(int entry);
    void flip(int entry, FlipDirection direction);
    // Picture -1: every tile (and, between characters, the palette choice).
    void copyFrom(int entry, int sourceEntry, int pictureNumber);
    // The whole sheet (see composeSpriteSheet); what lies outside the picture becomes
    // colour 0. Of a tile several pictures show, the copy that changed is taken (see
    // readSheetTiles). The fixed-colour character's picture is put onto its fixed colours.
    void importImage(int entry, const IndexedImage& sheet);
    // The groups of pictures of `sheet` that show one tile and changed it differently;
    // empty when the sheet's pictures agree with the tiles the game shares.
    std::vector<std::vector<int>> sheetConflicts(int entry, const IndexedImage& sheet) const;
    // One picture, put onto the colours the entry is drawn with (a picture shares its
    // palette with the others, so the palette never changes); a smaller picture leaves
    // the rest colour 0. False, nothing changed, for a larger picture or a number out
    // of range.
    bool importFrame(int entry, int pictureNumber, const IndexedImage& picture);
    void setTransparentColour(int entry, int index);
    // The 22: the battle palette (0-5) the character is drawn with. False, nothing
    // changed, for another entry, the fixed-colour character or a palette out of range.
    bool setBattlePalette(int character, int paletteNumber);
    // Whether a character's pictures use colours battle does not draw (12-15).
    bool usesColoursHiddenInBattle(int character) const;

    // The raw pair: the entry's tiles as the ROM stores them (the 22: 181 tiles, 5,792
    // bytes; the others their own tiles) and its 16 colours as the game's colour words
    // beside them. Importing replaces the tiles the entry owns and the palette's
    // colours; a file of another size is refused with the sizes found and expected, and
    // nothing changes. A missing .pal keeps the colours; the fixed-colour character
    // never takes a palette.
    int rawTileCount(int entry) const;
    std::vector<uint8_t> rawTiles(int entry) const;
    OperationResult exportRaw(int entry, const std::string& binPath) const;
    OperationResult importRaw(int entry, const std::string& binPath);

    // The colours an entry's pictures are drawn with.
    const std::array<RgbColor, 16>& displayPalette(int entry) const;
    // The palette entry an entry uses, also for the one drawn with fixed colours.
    std::array<RgbColor, 16>& ownPalette(int entry) { return palettes[paletteNumberOf(entry)]; }
    const std::array<RgbColor, 16>& ownPalette(int entry) const { return palettes[paletteNumberOf(entry)]; }
    size_t paletteNumberOf(int entry) const;
    // Byte offset of frame tile (frame, 2 * row + column) in a character's graphics,
    // or -1 when the layout entry does not name one of the 181 tiles.
    int tileOffset(int frame, int tileInFrame) const;
    // For each tile of the entry, whether a shown picture uses it.
    std::vector<bool> shownTiles(int entry) const;
    // How many tiles from the entry's first its pictures may show (the size of
    // shownTiles): 0 for a set outside the block.
    int tilesReachable(int entry) const;

private:
    // The entry's tile `tile`'s 32 bytes inside the block; nullptr when the entry
    // has no such tile in the block.
    uint8_t* tileBytes(int entry, int tile);
    const uint8_t* tileBytes(int entry, int tile) const;
    void placeSets(const uint8_t* addressLow, const uint8_t* addressBank);
    void buildPictures(int entry);
    // Pictures of the entry put back into its tiles: the first picture that shows a
    // tile decides it.
    void storePictures(int entry, const std::vector<IndexedImage>& pictures);
    // The picture on the fixed colours for the character drawn with them; no picture
    // for the others, which take the picture's own colours.
    IndexedImage onFixedColours(int entry, const IndexedImage& picture) const;
};

// The colours character 18 is always drawn with.
extern const std::array<RgbColor, 16> fixedCharacterPalette;

namespace character_messages {
inline constexpr const char* saveError = "Error saving character sprites data";
} // namespace character_messages
