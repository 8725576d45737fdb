#include "rom/monsters/monster_set.h"

#include <algorithm>
#include <cstring>

#include "rom/game_text.h"
#include "rom/monsters/monster_snapshot.h"
#include "rom/rom_image.h"
#include "rom/snes_color.h"
#include "rom/tile_codec.h"


namespace {

constexpr size_t monsterNameLength = 10;
constexpr size_t esperNameLength = 8;

// Game text of a fixed-width field: trailing blanks are dropped, then the text ends
// at the first end-of-text code, so a full-width name needs no end marker.
std::string nameFromField(const uint8_t* field, size_t length)
{
    std::string text(length, '\0');
    for (size_t i = 0; i < length; ++i)
        text[i] = gameCharToAscii(field[i]);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    const size_t end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

// In the ROM a mold row of 8 cells is one byte, column 0 in bit 7.
template <size_t cellCount>
std::array<uint8_t, cellCount> unpackMold(const uint8_t* packed)
{
    std::array<uint8_t, cellCount> cells{};
    for (size_t cell = 0; cell < cellCount; ++cell)
        cells[cell] = (packed[cell / 8] >> (7 - cell % 8)) & 1;
    return cells;
}

template <size_t cellCount>
void packMold(const std::array<uint8_t, cellCount>& cells, std::vector<uint8_t>& out)
{
    for (size_t byte = 0; byte < cellCount / 8; ++byte) {
        uint8_t packed = 0;
        for (size_t bit = 0; bit < 8; ++bit)
            if (cells[byte * 8 + bit])
                packed |= uint8_t(0x80 >> bit);
        out.push_back(packed);
    }
}

void appendWord(std::vector<uint8_t>& out, uint16_t word)
{
    out.push_back(uint8_t(word & 0xFF));
    out.push_back(uint8_t(word >> 8));
}

void nameEntries(std::array<MonsterGraphic, MonsterSet::entryCount>& graphics, const std::vector<uint8_t>& monsterNames,
                 const std::vector<uint8_t>& esperNames)
{
    using Set = MonsterSet;
    for (int k = 0; k < Set::monsterCount; ++k)
        graphics[size_t(k)].name = nameFromField(monsterNames.data() + k * monsterNameLength, monsterNameLength);
    for (int k = 0; k < Set::esperCount; ++k)
        graphics[size_t(Set::monsterCount + k)].name =
            nameFromField(esperNames.data() + k * esperNameLength, esperNameLength);
    for (int k = Set::namedCount; k < Set::entryCount; ++k)
        graphics[size_t(k)].name.clear();
}

// `molds` holds the area from the small start on. (large start - small start + 1) / 8
// small molds, rounded down; the large molds follow the last whole small mold and run
// up to the end of the area.
void readMolds(const std::vector<uint8_t>& molds, uint32_t smallStart, uint32_t largeStart, uint32_t lastMoldOffset,
               std::vector<MonsterSet::SmallMold>& smallMolds, std::vector<MonsterSet::LargeMold>& largeMolds)
{
    const size_t smallCount = (largeStart - smallStart + 1) / 8;
    const size_t largeRoom = molds.size() - std::min(molds.size(), smallCount * 8);
    const size_t largeCount = std::min<size_t>((lastMoldOffset - largeStart + 1) / 32, largeRoom / 32);
    smallMolds.clear();
    largeMolds.clear();
    smallMolds.reserve(smallCount);
    for (size_t m = 0; m < smallCount && (m + 1) * 8 <= molds.size(); ++m)
        smallMolds.push_back(unpackMold<64>(molds.data() + m * 8));
    for (size_t m = 0; m < largeCount; ++m)
        largeMolds.push_back(unpackMold<256>(molds.data() + smallCount * 8 + m * 32));
}

// The two start words (small molds right behind them, large ones behind the last
// small one written), then the small molds padded with empty ones to smallWritten,
// then the large molds.
std::vector<uint8_t> packedMolds(const std::vector<MonsterSet::SmallMold>& smallMolds,
                                 const std::vector<MonsterSet::LargeMold>& largeMolds, size_t smallWritten,
                                 uint32_t firstMoldOffset)
{
    std::vector<uint8_t> area;
    const uint32_t largeStart = firstMoldOffset + uint32_t(smallWritten * 8);
    appendWord(area, uint16_t(firstMoldOffset & 0xFFFF));
    appendWord(area, uint16_t(largeStart & 0xFFFF));
    for (const MonsterSet::SmallMold& mold : smallMolds)
        packMold(mold, area);
    area.resize(area.size() + (smallWritten - smallMolds.size()) * 8, 0);
    for (const MonsterSet::LargeMold& mold : largeMolds)
        packMold(mold, area);
    return area;
}

std::vector<uint8_t> paletteWords(const std::array<RgbColor, MonsterSet::paletteTableSize>& table)
{
    std::vector<uint8_t> area(table.size() * 2);
    for (size_t i = 0; i < table.size(); ++i) {
        const SnesWordBytes word = rgbToSnes(table[i]);
        area[2 * i] = word.low;
        area[2 * i + 1] = word.high;
    }
    return area;
}

// Five bytes an entry: the 15-bit graphics pointer with the 8-colour flag in bit 15,
// the palette number's top bits with the large flag in bit 7, its low byte, the mold.
std::vector<uint8_t> recordBytes(const std::array<MonsterGraphic, MonsterSet::entryCount>& graphics,
                                 const std::array<int32_t, MonsterSet::maxSlots>& pointers)
{
    std::vector<uint8_t> area(graphics.size() * MonsterSet::recordSize);
    for (size_t k = 0; k < graphics.size(); ++k) {
        const MonsterGraphic& entry = graphics[k];
        const int32_t pointer = pointers[entry.slotIndex];
        uint8_t* record = area.data() + k * MonsterSet::recordSize;
        record[0] = uint8_t(pointer & 0xFF);
        const int palette = std::min(entry.paletteIndex, MonsterSet::paletteCount - (entry.colourCount() == 8 ? 1 : 2));
        record[1] = uint8_t(((pointer >> 8) & 0x7F) | (entry.colourCount() == 8 ? 0x80 : 0));
        record[2] = uint8_t(((palette >> 8) & 0x03) | (entry.isLarge() ? 0x80 : 0));
        record[3] = uint8_t(palette & 0xFF);
        record[4] = uint8_t(entry.moldIndex() & 0xFF);
    }
    return area;
}

// The number of the mold holding `cells` (its first cells), appended when none does.
template <typename Mold>
int findOrAppendMold(std::vector<Mold>& molds, const std::array<uint8_t, 256>& cells)
{
    for (size_t m = 0; m < molds.size(); ++m)
        if (std::memcmp(molds[m].data(), cells.data(), molds[m].size()) == 0)
            return int(m);
    Mold mold;
    std::copy_n(cells.begin(), mold.size(), mold.begin());
    molds.push_back(mold);
    return int(molds.size()) - 1;
}

} // namespace

// Everything load reads, gathered before any of it is used so that a file that ends
// early leaves the set as it was.
struct MonsterSet::RawAreas {
    std::vector<uint8_t> monsterNames = std::vector<uint8_t>(monsterCount * monsterNameLength);
    std::vector<uint8_t> esperNames = std::vector<uint8_t>(esperCount * esperNameLength);
    std::vector<uint8_t> records = std::vector<uint8_t>(entryCount * recordSize);
    std::vector<uint8_t> palettes = std::vector<uint8_t>(paletteTableSize * 2);
    uint32_t smallStart = 0;
    uint32_t largeStart = 0;
    std::vector<uint8_t> molds;
    std::vector<uint8_t> graphics; // sized by load

    bool readFrom(const RomImage& file, const MonsterLayout& layout)
    {
        uint8_t starts[4];
        if (!file.readExact(monsterNamesOffset, monsterNames.data(), monsterNames.size()) ||
            !file.readExact(esperNamesOffset, esperNames.data(), esperNames.size()) ||
            !file.readExact(recordsOffset, records.data(), records.size()) ||
            !file.readExact(palettesOffset, palettes.data(), palettes.size()) ||
            !file.readExact(layout.moldStartsOffset, starts, sizeof starts))
            return false;
        // The small molds cannot start before the byte behind the two start words,
        // nor the large ones before the small ones or past the mold area.
        const uint32_t areaEnd = layout.lastMoldOffset + 1;
        const uint32_t bank = layout.moldBank();
        smallStart = std::clamp(bank + (starts[0] | uint32_t(starts[1]) << 8), layout.firstMoldOffset(), areaEnd);
        largeStart = std::clamp(bank + (starts[2] | uint32_t(starts[3]) << 8), smallStart, areaEnd);
        molds.resize(areaEnd - smallStart);
        if (!molds.empty() && !file.readExact(smallStart, molds.data(), molds.size()))
            return false;
        return file.readExact(layout.graphicsOffset, graphics.data(), graphics.size());
    }
};

// The picture a slot held when it was last decoded or stored, with what it was
// decoded from: the slot and its mold's cells.
struct MonsterSet::DecodedSlot {
    bool valid = false;
    GraphicsSlot from;
    std::vector<uint8_t> cells; // empty: the slot named no mold
    IndexedImage picture;
};

MonsterSet::MonsterSet()
{
    for (MonsterGraphic& entry : graphics)
        entry.set_ = this;
}

MonsterSet::~MonsterSet() = default;

MonsterSet::DecodedSlot& MonsterSet::decodedSlot(int slotIndex) const
{
    std::unique_ptr<DecodedSlot>& decoded = decoded_[size_t(slotIndex)];
    if (!decoded)
        decoded = std::make_unique<DecodedSlot>();
    return *decoded;
}

bool MonsterSet::decodedMatches(int slotIndex) const
{
    const DecodedSlot* decoded = decoded_[size_t(slotIndex)].get();
    if (!decoded || !decoded->valid)
        return false;
    const GraphicsSlot& slot = slots[size_t(slotIndex)];
    if (!(decoded->from == slot))
        return false;
    const uint8_t* cells = moldCells(slot.isLarge, slot.moldIndex);
    if (!cells)
        return decoded->cells.empty();
    return decoded->cells.size() == size_t(slot.isLarge ? 256 : 64) &&
           std::memcmp(decoded->cells.data(), cells, decoded->cells.size()) == 0;
}

void MonsterSet::keepDecoded(int slotIndex) const
{
    DecodedSlot& decoded = decodedSlot(slotIndex);
    const GraphicsSlot& slot = slots[size_t(slotIndex)];
    decoded.from = slot;
    const uint8_t* cells = moldCells(slot.isLarge, slot.moldIndex);
    if (cells)
        decoded.cells.assign(cells, cells + (slot.isLarge ? 256 : 64));
    else
        decoded.cells.clear();
    decoded.valid = true;
}

const IndexedImage& MonsterSet::slotPicture(int slotIndex) const
{
    static const IndexedImage none;
    if (slotIndex < 0 || slotIndex >= maxSlots)
        return none;
    DecodedSlot& decoded = decodedSlot(slotIndex);
    if (!decodedMatches(slotIndex)) {
        decodeInto(slotIndex, decoded.picture);
        keepDecoded(slotIndex);
    }
    return decoded.picture;
}

IndexedImage MonsterSet::decodedAfresh(int slotIndex) const
{
    IndexedImage picture;
    if (slotIndex >= 0 && slotIndex < maxSlots)
        decodeInto(slotIndex, picture);
    return picture;
}

void MonsterSet::decodeInto(int slotIndex, IndexedImage& picture) const
{
    const GraphicsSlot& slot = slots[size_t(slotIndex)];
    const int grid = slot.isLarge ? 16 : 8;
    picture.Create(grid * 8, grid * 8);
    const uint8_t* cells = moldCells(slot.isLarge, slot.moldIndex);
    const int colourCount = slot.colourCount == 8 ? 8 : 16;
    const size_t bytesPerTile = size_t(tileBytes(colourCount));
    size_t position = 0;
    uint8_t tile[64];
    for (int cell = 0; cells && cell < grid * grid; ++cell) {
        if (!cells[cell])
            continue;
        if (position + bytesPerTile > slot.data.size())
            break; // the stored graphic ends early: the rest stays blank
        decodeTile(slot.data.data() + position, tile, colourCount);
        picture.PutTile(tile, cell % grid, cell / grid);
        position += bytesPerTile;
    }
}

IndexedImage& MonsterSet::slotPictureToChange(int slotIndex)
{
    slotPicture(slotIndex);
    return decodedSlot(slotIndex).picture;
}

void MonsterSet::storeSlotPicture(int slotIndex)
{
    encodeSlot(slotIndex, decodedSlot(slotIndex).picture);
    keepDecoded(slotIndex);
}

void MonsterSet::encodeSlot(int slotIndex, const IndexedImage& picture)
{
    GraphicsSlot& slot = slots[size_t(slotIndex)];
    const uint8_t* cells = moldCells(slot.isLarge, slot.moldIndex);
    const int colourCount = slot.colourCount == 8 ? 8 : 16;
    slot.colourCount = uint8_t(colourCount);
    slot.size = storedSize(cells, slot.isLarge, colourCount);
    slot.data.assign(slot.size, 0);
    if (!cells)
        return;
    const int grid = slot.isLarge ? 16 : 8;
    const size_t bytesPerTile = size_t(tileBytes(colourCount));
    size_t position = 0;
    for (int cell = 0; cell < grid * grid; ++cell) {
        if (!cells[cell])
            continue;
        encodeTile(picture, cell % grid, cell / grid, slot.data.data() + position, colourCount);
        position += bytesPerTile;
    }
}

const IndexedImage& MonsterSet::composedPicture(const MonsterGraphic& entry) const
{
    slotPicture(entry.slotIndex);
    IndexedImage& shown = decodedSlot(entry.slotIndex).picture;
    const int colourCount = entry.colourCount();
    for (int i = 0; i < colourCount; ++i)
        shown.SetPaletteEntry(uint8_t(i), entry.paletteColour(i));
    shown.colorCount = colourCount;
    return shown;
}

int MonsterSet::moldFor(bool isLarge, MonsterGraphic::Cells cells)
{
    const int grid = isLarge ? 16 : 8;
    if (std::none_of(cells.begin(), cells.begin() + grid * grid, [](uint8_t cell) { return cell != 0; }))
        cells[0] = 1; // a blank picture still stores its top-left tile
    return isLarge ? findOrAppendMold(largeMolds, cells) : findOrAppendMold(smallMolds, cells);
}

MonsterGraphic& MonsterSet::graphic(int entryIndex)
{
    return graphics[size_t(std::clamp(entryIndex, 0, entryCount - 1))];
}

const MonsterGraphic& MonsterSet::graphic(int entryIndex) const
{
    return graphics[size_t(std::clamp(entryIndex, 0, entryCount - 1))];
}

RgbColor& MonsterSet::palettes(int paletteIndex, int colourIndex)
{
    const int64_t at = int64_t(paletteIndex) * 8 + colourIndex;
    if (paletteIndex < 0 || colourIndex < 0 || at >= paletteTableSize) {
        outsideColour_ = RgbColor{};
        return outsideColour_;
    }
    return paletteTable[size_t(at)];
}

RgbColor MonsterSet::palettes(int paletteIndex, int colourIndex) const
{
    const int64_t at = int64_t(paletteIndex) * 8 + colourIndex;
    if (paletteIndex < 0 || colourIndex < 0 || at >= paletteTableSize)
        return RgbColor{};
    return paletteTable[size_t(at)];
}

const uint8_t* MonsterSet::moldCells(bool isLarge, int moldIndex) const
{
    if (moldIndex < 0)
        return nullptr;
    if (isLarge)
        return size_t(moldIndex) < largeMolds.size() ? largeMolds[size_t(moldIndex)].data() : nullptr;
    return size_t(moldIndex) < smallMolds.size() ? smallMolds[size_t(moldIndex)].data() : nullptr;
}

uint16_t MonsterSet::storedSize(const uint8_t* cells, bool isLarge, int colourCount)
{
    int tiles = 0;
    if (cells) {
        const int cellCount = isLarge ? 256 : 64;
        for (int cell = 0; cell < cellCount; ++cell)
            tiles += cells[cell] ? 1 : 0;
    }
    return tiles == 0 ? uint16_t(8) : uint16_t(tiles * (colourCount == 8 ? 24 : 32));
}

int64_t MonsterSet::freeSpace() const
{
    int64_t used = 0;
    for (int s = 0; s < slotsUsed; ++s)
        if (slots[size_t(s)].inUse)
            used += slots[size_t(s)].size;
    return int64_t(layout_.graphicsCapacity) - used;
}

std::string MonsterSet::notEnoughMoldRoomText() const
{
    std::string text = std::string(monster_messages::tooMuchMoldData) + "\n\nThe molds need " +
                       std::to_string(moldBytesUsed()) + " bytes; the ROM has room for " +
                       std::to_string(layout_.moldCapacity()) + ".";
    if (layout_.kind == MonsterLayout::Kind::Vanilla)
        text += " An expanded ROM has room for " + std::to_string(MonsterLayout::expanded().moldCapacity()) +
                ": File > Expand ROM... (or quillfern-cli expand) makes one.";
    return text;
}

size_t MonsterSet::smallMoldsWritten() const
{
    // With few molds of both kinds the small molds are padded to 128, as the game's
    // own layout has them; the padding molds are empty.
    return (smallMolds.size() < 128 && largeMolds.size() < 54) ? size_t(128) : smallMolds.size();
}

uint64_t MonsterSet::moldBytesUsed() const
{
    return 8 * (smallMoldsWritten() + 4 * largeMolds.size());
}

MonsterSnapshot MonsterSet::snapshot(const MonsterSnapshot* previous) const
{
    MonsterSnapshot taken;
    taken.slots.reserve(size_t(slotsUsed));
    for (size_t s = 0; s < size_t(slotsUsed); ++s) {
        const bool hadSlot = previous && s < previous->slots.size();
        taken.slots.push_back(SharedPart<GraphicsSlot>::keep(slots[s], hadSlot ? &previous->slots[s] : nullptr));
    }
    std::vector<MonsterSnapshot::Record> records;
    records.reserve(graphics.size());
    for (const MonsterGraphic& entry : graphics)
        records.push_back({entry.slotIndex, entry.paletteIndex});
    taken.records = SharedPart<std::vector<MonsterSnapshot::Record>>::keep(records, previous ? &previous->records : nullptr);
    taken.smallMolds = SharedPart<std::vector<SmallMold>>::keep(smallMolds, previous ? &previous->smallMolds : nullptr);
    taken.largeMolds = SharedPart<std::vector<LargeMold>>::keep(largeMolds, previous ? &previous->largeMolds : nullptr);
    taken.palettes = SharedPart<MonsterSnapshot::Palette>::keep(paletteTable, previous ? &previous->palettes : nullptr);
    return taken;
}

void MonsterSet::restore(const MonsterSnapshot& snapshot)
{
    for (size_t s = 0; s < snapshot.slots.size(); ++s)
        slots[s] = *snapshot.slots[s];
    slotsUsed = int(snapshot.slots.size());
    smallMolds = *snapshot.smallMolds;
    largeMolds = *snapshot.largeMolds;
    paletteTable = *snapshot.palettes;
    for (size_t e = 0; e < graphics.size(); ++e) {
        MonsterGraphic& entry = graphics[e];
        const MonsterSnapshot::Record& record = (*snapshot.records)[e];
        entry.slotIndex = record.slotIndex;
        entry.paletteIndex = record.paletteIndex;
    }
}

std::string MonsterSet::notEnoughRoomText(uint64_t graphicsBytes) const
{
    std::string text = std::string(monster_messages::notEnoughRoom) + "\n\nThe monster graphics need " + std::to_string(graphicsBytes) +
                       " bytes; the ROM has room for " + std::to_string(layout_.graphicsCapacity) + ".";
    if (layout_.kind == MonsterLayout::Kind::Vanilla)
        text += " This ROM keeps them in the game's own space; an expanded ROM has room for " +
                std::to_string(MonsterLayout::expanded().graphicsCapacity) +
                ": File > Expand ROM... (or quillfern-cli expand) makes one.";
    return text;
}

MonsterSet& MonsterSet::layoutCopy()
{
    if (!layoutCopy_)
        layoutCopy_ = std::make_unique<MonsterSet>();
    MonsterSet& copy = *layoutCopy_;
    copy.layout_ = layout_;
    std::copy_n(slots.begin(), slotsUsed, copy.slots.begin());
    copy.slotsUsed = slotsUsed;
    copy.smallMolds = smallMolds;
    copy.largeMolds = largeMolds;
    copy.paletteTable = paletteTable;
    for (size_t e = 0; e < graphics.size(); ++e) {
        const MonsterGraphic& from = graphics[e];
        MonsterGraphic& to = copy.graphics[e];
        to.slotIndex = from.slotIndex;
        to.paletteIndex = from.paletteIndex;
    }
    return copy;
}

bool MonsterSet::load(const RomImage& rom)
{
    // The graphics are read into the buffer the last load left behind, so a load does
    // not claim and clear 292 KB afresh; the buffer takes the replaced graphics back.
    const MonsterLayout layout = detectMonsterLayout(rom);
    RawAreas raw;
    raw.graphics.swap(readBuffer_);
    raw.graphics.resize(layout.graphicsReadSize);
    const bool read = raw.readFrom(rom, layout);
    if (read) {
        layout_ = layout;
        buildFrom(raw);
    }
    readBuffer_.swap(raw.graphics);
    return read;
}

void MonsterSet::buildFrom(RawAreas& raw)
{
    // Every slot starts afresh, keeping the room its data had for the next picture.
    for (GraphicsSlot& slot : slots) {
        std::vector<uint8_t> room = std::move(slot.data);
        room.clear();
        slot = GraphicsSlot{};
        slot.data = std::move(room);
    }
    slots[0].romPointer = 0;
    int lastSlot = -1;

    snesWordsToRgb(raw.palettes.data(), paletteTableSize, paletteTable.data());

    nameEntries(graphics, raw.monsterNames, raw.esperNames);
    readMolds(raw.molds, raw.smallStart, raw.largeStart, layout_.lastMoldOffset, smallMolds, largeMolds);

    for (int k = 0; k < entryCount; ++k) {
        const uint8_t* record = raw.records.data() + k * recordSize;
        MonsterGraphic& entry = graphics[size_t(k)];
        entry.romPointer = uint16_t(record[0] | (record[1] & 0x7F) << 8);
        const uint8_t colourCount = (record[1] & 0x80) ? 8 : 16;
        const int lastPalette = paletteCount - (colourCount == 8 ? 1 : 2);
        entry.paletteIndex = std::min(record[3] | (record[2] & 0x01) << 8 | (record[2] & 0x02) << 8, lastPalette);

        // Records with the same pointer share a slot, which takes the mold, size and
        // depth of the last of them; the walk ends at the first free one.
        int s = 0;
        while (s < maxSlots - 1 && slots[size_t(s)].romPointer != entry.romPointer && slots[size_t(s)].romPointer != -1)
            ++s;
        GraphicsSlot& slot = slots[size_t(s)];
        slot.moldIndex = record[4];
        slot.romPointer = entry.romPointer;
        slot.isLarge = (record[2] & 0x80) != 0;
        slot.colourCount = colourCount;
        slot.size = storedSize(moldCells(slot.isLarge, slot.moldIndex), slot.isLarge, colourCount);
        entry.slotIndex = uint16_t(s);
        lastSlot = std::max(lastSlot, s);
    }
    slotsUsed = lastSlot + 1;

    rawGraphics.swap(raw.graphics);
    for (int s = 0; s < slotsUsed; ++s) {
        GraphicsSlot& slot = slots[size_t(s)];
        const size_t start = std::min(size_t(slot.romPointer) * 8, rawGraphics.size());
        const size_t count = std::min(size_t(slot.size), rawGraphics.size() - start);
        slot.data.assign(rawGraphics.begin() + ptrdiff_t(start), rawGraphics.begin() + ptrdiff_t(start + count));
    }
    // The tiles each slot fills with a non-zero pixel, found before the large molds
    // no slot reaches are dropped.
    std::vector<MonsterGraphic::Cells> filled(static_cast<size_t>(slotsUsed));
    for (int s = 0; s < slotsUsed; ++s)
        filled[size_t(s)] = filledCells(s);

    // The large-mold area runs to the end of the mold data; only as many molds count
    // as the slots reach.
    int largeReached = 0;
    for (int s = 0; s < slotsUsed; ++s) {
        const GraphicsSlot& slot = slots[size_t(s)];
        if (slot.isLarge && slot.moldIndex >= 0 && size_t(slot.moldIndex) < largeMolds.size())
            largeReached = std::max(largeReached, slot.moldIndex + 1);
    }

    largeMolds.resize(size_t(largeReached));

    // Each mold becomes the mold of the tiles that really hold a non-zero pixel.
    // Decoding and encoding the same tiles give back the same bytes, so a slot whose
    // mold stays as it was already holds what storing it would write.
    for (int s = 0; s < slotsUsed; ++s) {
        GraphicsSlot& slot = slots[size_t(s)];
        const int mold = moldFor(slot.isLarge, filled[size_t(s)]);
        if (mold == slot.moldIndex && slot.data.size() == slot.size)
            continue;
        slotPictureToChange(s); // decoded with the mold it was read with
        slot.moldIndex = mold;
        storeSlotPicture(s);
    }
}

MonsterGraphic::Cells MonsterSet::filledCells(int slotIndex) const
{
    MonsterGraphic::Cells filled{};
    const GraphicsSlot& slot = slots[size_t(slotIndex)];
    const uint8_t* cells = moldCells(slot.isLarge, slot.moldIndex);
    if (!cells)
        return filled;
    const int grid = slot.isLarge ? 16 : 8;
    const size_t bytesPerTile = size_t(tileBytes(slot.colourCount == 8 ? 8 : 16));
    size_t position = 0;
    for (int cell = 0; cell < grid * grid; ++cell) {
        if (!cells[cell])
            continue;
        if (position + bytesPerTile > slot.data.size())
            break; // the stored graphic ends early: the rest is blank
        // A tile holds a non-zero pixel exactly when one of its plane bytes is not 0.
        const uint8_t* tile = slot.data.data() + position;
        filled[size_t(cell)] = std::any_of(tile, tile + bytesPerTile, [](uint8_t byte) { return byte != 0; });
        position += bytesPerTile;
    }
    return filled;
}

void MonsterSet::compact()
{
    std::array<bool, maxSlots> shown{};
    for (const MonsterGraphic& entry : graphics)
        if (entry.slotIndex < maxSlots)
            shown[size_t(entry.slotIndex)] = true;
    for (int s = 0; s < slotsUsed; ++s)
        if (!shown[size_t(s)])
            slots[size_t(s)].inUse = false;
    const std::vector<int> smallNumbers = keepFollowedMolds(false, smallMolds);
    const std::vector<int> largeNumbers = keepFollowedMolds(true, largeMolds);
    // A mold's new number is its old one less the removed molds before it; the tiles a
    // slot holds follow its mold's cells, which do not change, so nothing is encoded.
    auto renumbered = [&](bool isLarge, int moldIndex) {
        const std::vector<int>& numbers = isLarge ? largeNumbers : smallNumbers;
        const int oldCount = int(numbers.size()) - 1;
        if (moldIndex < 0)
            return moldIndex;
        if (moldIndex >= oldCount) // no such mold: it keeps its distance past the last
            return moldIndex - oldCount + numbers.back();
        return numbers[size_t(moldIndex)];
    };
    for (int s = 0; s < slotsUsed; ++s) {
        GraphicsSlot& slot = slots[size_t(s)];
        if (slot.inUse)
            slot.moldIndex = renumbered(slot.isLarge, slot.moldIndex);
    }
}

template <typename Mold>
std::vector<int> MonsterSet::keepFollowedMolds(bool isLarge, std::vector<Mold>& molds) const
{
    std::vector<bool> followed(molds.size(), false);
    for (int s = 0; s < slotsUsed; ++s) {
        const GraphicsSlot& slot = slots[size_t(s)];
        if (slot.inUse && slot.isLarge == isLarge && slot.moldIndex >= 0 && size_t(slot.moldIndex) < molds.size())
            followed[size_t(slot.moldIndex)] = true;
    }
    // numbers[m] is what mold m is called once the molds before it that no slot
    // follows are gone; the last number is the count kept.
    std::vector<int> numbers(molds.size() + 1, 0);
    size_t kept = 0;
    for (size_t m = 0; m < molds.size(); ++m) {
        numbers[m] = int(kept);
        if (followed[m])
            molds[kept++] = molds[m];
    }
    numbers[molds.size()] = int(kept);
    molds.resize(kept);
    return numbers;
}

OperationResult MonsterSet::saveToRom(RomImage& rom)
{
    using namespace monster_messages;

    // Slots go out in the order the entries first show them, which is the order the
    // next load numbers them in, so saving again after that load writes the same bytes.
    std::vector<int> order;
    std::array<bool, maxSlots> placed{};
    for (const MonsterGraphic& entry : graphics) {
        const int s = entry.slotIndex;
        if (s >= slotsUsed || !slots[size_t(s)].inUse)
            return OperationResult::failure(saveError); // a record would name data that is not written
        if (!placed[size_t(s)]) {
            placed[size_t(s)] = true;
            order.push_back(s);
        }
    }
    for (int s = 0; s < slotsUsed; ++s)
        if (slots[size_t(s)].inUse && !placed[size_t(s)])
            order.push_back(s);

    std::array<int32_t, maxSlots> pointers{};
    uint64_t graphicsBytes = 0;
    bool pointerOverflow = false;
    for (int s : order) {
        if (graphicsBytes >= pointerReach)
            pointerOverflow = true; // the record's 15 bits cannot name this start
        pointers[size_t(s)] = int32_t(graphicsBytes / 8);
        graphicsBytes += slots[size_t(s)].size;
    }
    if (graphicsBytes > layout_.graphicsCapacity || pointerOverflow)
        return OperationResult::failure(notEnoughRoomText(graphicsBytes));

    const size_t smallWritten = smallMoldsWritten();
    if (moldBytesUsed() > layout_.moldCapacity())
        return OperationResult::failure(notEnoughMoldRoomText());
    for (const MonsterGraphic& entry : graphics)
        if (entry.moldIndex() < 0 || entry.moldIndex() > 255)
            return OperationResult::failure(tooMuchMoldData); // a record holds one byte of mold index

    // Each slot takes its size; data it lacks is written as zeros.
    std::vector<uint8_t> graphicsArea(size_t(graphicsBytes), 0);
    size_t at = 0;
    for (int s : order) {
        const GraphicsSlot& slot = slots[size_t(s)];
        std::copy_n(slot.data.begin(), std::min<size_t>(slot.data.size(), slot.size), graphicsArea.begin() + ptrdiff_t(at));
        at += slot.size;
    }

    const std::vector<uint8_t> moldArea = packedMolds(smallMolds, largeMolds, smallWritten, layout_.firstMoldOffset());
    const std::vector<uint8_t> paletteArea = paletteWords(paletteTable);
    const std::vector<uint8_t> recordArea = recordBytes(graphics, pointers);

    // A file that does not reach an area is not grown into one.
    if (!rom.holds(layout_.graphicsOffset, graphicsArea.size()) || !rom.holds(layout_.moldStartsOffset, moldArea.size()) ||
        !rom.holds(palettesOffset, paletteArea.size()) || !rom.holds(recordsOffset, recordArea.size()))
        return OperationResult::failure(saveError);
    const bool written = rom.writeAt(layout_.graphicsOffset, graphicsArea.data(), graphicsArea.size()) &&
                         rom.writeAt(layout_.moldStartsOffset, moldArea.data(), moldArea.size()) &&
                         rom.writeAt(palettesOffset, paletteArea.data(), paletteArea.size()) &&
                         rom.writeAt(recordsOffset, recordArea.data(), recordArea.size());
    if (!written)
        return OperationResult::failure(saveError);

    for (int s : order)
        slots[size_t(s)].romPointer = pointers[size_t(s)];
    return OperationResult::success();
}
