#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/rgb_color.h"
#include "rom/monsters/graphics_slot.h"
#include "rom/monsters/monster_graphic.h"
#include "rom/monsters/monster_layout.h"
#include "rom/operation_result.h"
#include "rom/rom_image.h"

struct MonsterSnapshot;

// Every monster and esper battle sprite of the ROM: 384 monsters, 27 espers and four
// unnamed entries, the graphics slots they are stored in, their palettes and molds.
// Loaded whole from the file and written back whole by saveToRom. Each datum is held
// once: a slot holds its stored bytes with their mold, size and depth, an entry
// names its slot and its palette, and the pictures are decoded from the slots when
// asked for (and kept while the slot holds what they were decoded from). Graphics
// hold a pointer back to their set, so a set is neither copied nor moved.
class MonsterSet {
public:
    using SmallMold = std::array<uint8_t, 64>;  // 8 x 8 cells, 0 or 1, row by row
    using LargeMold = std::array<uint8_t, 256>; // 16 x 16 cells

    static constexpr int monsterCount = 384;
    static constexpr int esperCount = 27;
    static constexpr int namedCount = monsterCount + esperCount;
    static constexpr int entryCount = 415;
    static constexpr int maxSlots = 450;
    static constexpr int paletteCount = 768;
    static constexpr int paletteTableSize = paletteCount * 8;

    // ROM areas.
    static constexpr uint32_t monsterNamesOffset = 0x0FC050;
    static constexpr uint32_t esperNamesOffset = 0x26F6E1;
    static constexpr uint32_t recordsOffset = 0x127000;
    static constexpr uint32_t recordSize = 5;
    static constexpr uint32_t palettesOffset = 0x127820;
    // Graphics and molds lie where the ROM's code reads them (see MonsterLayout).
    // A record's 15-bit pointer counts 8-byte units from the base.
    static constexpr uint32_t pointerReach = 0x8000 * 8;

    MonsterSet();
    ~MonsterSet();
    MonsterSet(const MonsterSet&) = delete;
    MonsterSet& operator=(const MonsterSet&) = delete;

    // Reads the whole set; false (set unchanged) when the ROM is shorter than the
    // areas read.
    bool load(const RomImage& rom);
    // Where the last load found graphics and molds, and where a save writes them.
    const MonsterLayout& layout() const { return layout_; }

    MonsterGraphic& graphic(int entryIndex);
    const MonsterGraphic& graphic(int entryIndex) const;
    // Colour colourIndex counted from the first colour of palette paletteIndex, so a
    // 16-colour entry reaches into the next palette. Outside the table a scratch
    // colour is returned that nothing else reads.
    RgbColor& palettes(int paletteIndex, int colourIndex);
    RgbColor palettes(int paletteIndex, int colourIndex) const;
    int slotCount() const { return slotsUsed; }
    int64_t freeSpace() const;
    // Mold bytes a save writes (the start words not counted), against the layout's
    // moldCapacity().
    uint64_t moldBytesUsed() const;
    // The pixels slot `slotIndex` holds (64x64 or 128x128; nothing for a number past
    // the 450 slots), decoded when first asked for after the slot changed. Its palette
    // is not the entries' colours: MonsterGraphic::picture composes those.
    const IndexedImage& slotPicture(int slotIndex) const;
    // The same decoded now, whatever was kept (to check what a slot really holds).
    IndexedImage decodedAfresh(int slotIndex) const;

    // Drops what the save would not need: slots no entry shows go out of use, molds
    // no slot in use follows are removed (later molds of that kind move down).
    void compact();
    // Writes graphics, molds, palettes and records. Every check runs before the first
    // byte is written; a refusal writes nothing.
    OperationResult saveToRom(RomImage& rom);

    // What an undo step keeps of the set, sharing every part that equals the same
    // part of `previous` (nothing: share nothing).
    MonsterSnapshot snapshot(const MonsterSnapshot* previous) const;
    // Puts a snapshot back.
    void restore(const MonsterSnapshot& snapshot);
    // A second set holding a copy of this one's slots, molds, palettes and records
    // (not its pictures), for a save to compact without touching this one. It is kept
    // from save to save, so a save neither claims nor clears a whole set afresh.
    MonsterSet& layoutCopy();

    // Cells of mold moldIndex of one kind; nullptr when there is no such mold.
    const uint8_t* moldCells(bool isLarge, int moldIndex) const;
    int smallMoldCount() const { return int(smallMolds.size()); }
    int largeMoldCount() const { return int(largeMolds.size()); }
    // Bytes a graphic of this mold and depth takes: tiles x 24 or 32, 8 for none.
    static uint16_t storedSize(const uint8_t* cells, bool isLarge, int colourCount);

    std::array<RgbColor, paletteTableSize> paletteTable{};
    std::array<GraphicsSlot, maxSlots> slots;
    std::array<MonsterGraphic, entryCount> graphics;
    std::vector<SmallMold> smallMolds;
    std::vector<LargeMold> largeMolds;
    int slotsUsed = 0;
    std::vector<uint8_t> rawGraphics;

private:
    friend struct MonsterGraphic;
    struct RawAreas;
    struct DecodedSlot;

    // The slot's picture to change in place (decoded first when needed).
    IndexedImage& slotPictureToChange(int slotIndex);
    // Stores the slot's picture, changed in place, with the slot's mold, size and
    // depth; the picture is then what the slot decodes to, so it is kept.
    void storeSlotPicture(int slotIndex);
    // Stores `picture` into the slot with the slot's mold, size and depth.
    void encodeSlot(int slotIndex, const IndexedImage& picture);
    // The entry's slot picture in the entry's colours (see MonsterGraphic::picture).
    const IndexedImage& composedPicture(const MonsterGraphic& entry) const;
    DecodedSlot& decodedSlot(int slotIndex) const;
    void decodeInto(int slotIndex, IndexedImage& picture) const;
    // Whether the decoded picture was decoded from what the slot holds now.
    bool decodedMatches(int slotIndex) const;
    void keepDecoded(int slotIndex) const;
    // The number of the mold of these cells, appending a new mold when none matches.
    int moldFor(bool isLarge, MonsterGraphic::Cells cells);
    // The cells of the slot's mold whose stored tile holds a non-zero pixel.
    MonsterGraphic::Cells filledCells(int slotIndex) const;

    void buildFrom(RawAreas& raw);
    // Why a save does not fit, with the bytes needed and the room there is.
    std::string notEnoughRoomText(uint64_t graphicsBytes) const;
    std::string notEnoughMoldRoomText() const;
    size_t smallMoldsWritten() const;
    // Removes the molds of one kind no slot in use follows; returns each old mold
    // number's new one.
    template <typename Mold>
    std::vector<int> keepFollowedMolds(bool isLarge, std::vector<Mold>& molds) const;

    RgbColor outsideColour_{};
    MonsterLayout layout_ = MonsterLayout::expanded();
    std::vector<uint8_t> readBuffer_; // what the next load reads the graphics into
    mutable std::array<std::unique_ptr<DecodedSlot>, maxSlots> decoded_;
    std::unique_ptr<MonsterSet> layoutCopy_;
};


namespace monster_messages {
inline constexpr const char* notEnoughRoom =
    "Not enough room in ROM to save the monster data. You must delete one or more monster images before saving.";
inline constexpr const char* tooMuchMoldData = "Too much mold data";
inline constexpr const char* saveError = "Error saving monster data";
} // namespace monster_messages
