#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "image/rgb_color.h"
#include "rom/operation_result.h"
#include "rom/portraits/portrait.h"
#include "rom/rom_image.h"

struct PortraitSnapshot;

// The 19 character portraits and their 19 shared 16-colour palettes. A portrait's
// colours are entry paletteIndex of palettes, read whenever its picture is composed,
// so a change of a palette shows on every portrait using it at once.
class PortraitSet {
public:
    static constexpr int portraitCount = 19;
    static constexpr int paletteCount = 19;

    // ROM areas.
    static constexpr uint32_t tilesOffset = 0x2D1D00;
    static constexpr uint32_t palettesOffset = 0x2D5860;
    static constexpr uint32_t paletteIndicesOffset = 0x036F00; // portraits 0-17
    // Portrait 18's palette index sits two bytes further on; the two bytes between
    // belong to other data and are never touched.
    static constexpr uint32_t lastPaletteIndexOffset = 0x036F14;

    // Grid position (column, row) of each tile of a block: the block holds the top
    // row of four tiles, the third row, the right-hand column top to bottom, the
    // bottom row's first three, the second row, the fourth row and one last tile.
    struct GridPosition {
        int column;
        int row;
    };
    static const std::array<GridPosition, Portrait::tileCount> tileOrder;

    // Reads palettes, palette indices and tiles; false (set unchanged) when the ROM
    // does not reach the areas read.
    bool load(const RomImage& rom);
    // Writes palettes, palette indices and tiles of all 19.
    OperationResult save(RomImage& rom);

    // Takes the pixels of an 800-byte tile block.
    void decode(int portraitIndex, const uint8_t* block);
    // The portrait's pixels as an 800-byte tile block.
    std::array<uint8_t, Portrait::blockSize> encode(int portraitIndex) const;
    // The picture the portrait shows: its pixels in its palette's 16 colours.
    IndexedImage picture(int portraitIndex) const;

    void setPaletteIndex(int portraitIndex, int newPaletteIndex);
    void clearImage(int portraitIndex);
    void copyFrom(int portraitIndex, int sourceIndex);
    void flip(int portraitIndex, FlipDirection direction);
    // Takes a picture of at most 40x40 pixels and 16 colours (false, nothing changed,
    // otherwise); all 16 colours of the portrait's palette are replaced.
    bool importImage(int portraitIndex, const IndexedImage& source);
    void setTransparentColour(int portraitIndex, int colourIndex);

    // The raw pair: the tile block at binPath and the 16 colours as game colour words
    // in a file of the same name ending in ".pal".
    OperationResult exportRaw(int portraitIndex, const std::string& binPath);
    // Reads the pair. Without a readable .pal the tiles come in with the current
    // palette; without a readable 800-byte .bin nothing changes.
    OperationResult importRaw(int portraitIndex, const std::string& binPath);
    static std::string paletteFileName(const std::string& binPath);

    // What an undo step keeps of the set, sharing every part that equals the same
    // part of `previous` (nothing: share nothing).
    PortraitSnapshot snapshot(const PortraitSnapshot* previous) const;
    // Puts a snapshot back.
    void restore(const PortraitSnapshot& snapshot);

    Portrait& portrait(int portraitIndex);
    const Portrait& portrait(int portraitIndex) const;
    std::array<RgbColor, 16>& palette(int paletteIndex);
    const std::array<RgbColor, 16>& paletteOf(int portraitIndex) const;

    std::array<std::array<RgbColor, 16>, paletteCount> palettes{};
    std::array<Portrait, portraitCount> portraits;
};


namespace portrait_messages {
inline constexpr const char* saveError = "Error saving portrait data";
} // namespace portrait_messages
