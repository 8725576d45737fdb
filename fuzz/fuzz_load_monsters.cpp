// The monster and esper set loaded from a ROM image whose records, molds and graphics
// the input chose, one picture edited, compacted, saved into the whole image or into
// one that ends inside the graphics area, and read back. Now and then the save goes
// through the editor's save sequence instead (compaction on a copy of the set, then
// the reload). Nothing may read or write outside its tables, its buffers or the image.
//
// The template gives every entry a one-tile picture and keeps its molds at the end of
// the mold area (a load unpacks every mold from the small start on), so an input pays
// for the records it names and the molds it writes rather than for 415 large pictures.
// Input layout:
//   byte 0      bits 0-3 records to overwrite, bits 4 and 5 both set: take new mold
//               start words (the molds are then written from the start of the area,
//               and a load unpacks up to 640 molds: the costly case; the first small
//               mold stays one tile), bits 6-7 the edit
//   byte 1      8-byte molds to write behind the first small mold
//   bytes 2-3   the entry shown (and edited), 4-6 a pixel's x, y and index
//   byte 7      bit 0 save into the short image, bits 1, 2 and 4 all set: through
//               the save sequence (it compacts a copy of the layout and reads the
//               saved set back: a run costs about two plain ones), else bit 3: read
//               the saved set back
//   [4 bytes    small and large mold start words, with bits 4 and 5]
//   n x 7 bytes an entry number and its five record bytes
//   m x 8 bytes molds
//   the rest    graphics behind the template's two pictures
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rom/monsters/monster_save_sequence.h"
#include "rom/monsters/monster_layout.h"
#include "rom/monsters/monster_set.h"
#include "template_rom.h"

namespace {

// The synthetic ROMs carry no game code: they are read with the expanded layout.
constexpr MonsterLayout expandedLayout = MonsterLayout::expanded();

// Where the template's two pictures lie: pointer 0 one 8-colour tile, pointer 4 one
// 16-colour tile; the input's graphics follow them.
constexpr uint32_t inputGraphicsOffset = expandedLayout.graphicsOffset + 0x40;
// The short image ends a little way into the graphics: a save of a few small
// pictures fits, a larger one is refused.
constexpr size_t shortSize = expandedLayout.graphicsOffset + 0x80;
constexpr uint32_t moldAreaEnd = expandedLayout.lastMoldOffset + 1;
constexpr uint32_t templateLargeStart = moldAreaEnd - 4 * 32;
constexpr uint32_t templateSmallStart = templateLargeStart - 8 * 8;

std::vector<uint8_t> buildTemplate()
{
    std::vector<uint8_t> rom(4u * 1024u * 1024u, 0);
    rom[0x20] = 0xA2;
    for (int k = 0; k < MonsterSet::entryCount; ++k) {
        uint8_t* record = rom.data() + MonsterSet::recordsOffset + k * MonsterSet::recordSize;
        const bool eightColours = k % 2 == 0;
        const int palette = (k * 7) % 700;
        record[0] = eightColours ? 0 : 4;
        record[1] = eightColours ? 0x80 : 0;
        record[2] = uint8_t(palette >> 8);
        record[3] = uint8_t(palette);
        record[4] = 0;
    }
    for (int i = 0; i < MonsterSet::paletteTableSize * 2; ++i)
        rom[MonsterSet::palettesOffset + size_t(i)] = uint8_t(i * 13 & 0x7F);
    // Eight small molds (the first one tile, the second a 2x2 block), then four large.
    rom[expandedLayout.moldStartsOffset + 0] = uint8_t(templateSmallStart);
    rom[expandedLayout.moldStartsOffset + 1] = uint8_t(templateSmallStart >> 8);
    rom[expandedLayout.moldStartsOffset + 2] = uint8_t(templateLargeStart);
    rom[expandedLayout.moldStartsOffset + 3] = uint8_t(templateLargeStart >> 8);
    rom[templateSmallStart] = 0x80;
    rom[templateSmallStart + 8] = 0xC0;
    rom[templateSmallStart + 9] = 0xC0;
    rom[templateLargeStart] = 0x80;
    // Start words that fall below the area make the first mold the first of the area:
    // one tile too, so each entry still finds its mold at once.
    rom[expandedLayout.firstMoldOffset()] = 0x80;
    // A non-zero pixel in each picture keeps its mold as it is.
    rom[expandedLayout.graphicsOffset] = 0x81;
    rom[expandedLayout.graphicsOffset + 0x20 + 17] = 0x3C;
    return rom;
}

void edit(MonsterGraphic& shown, int kind, uint8_t x, uint8_t y, uint8_t index)
{
    switch (kind) {
    case 0:
        break;
    case 1:
        shown.setPixel(x, y, index);
        break;
    case 2:
        shown.newImage();
        shown.setPixel(x, y, index);
        break;
    default:
        shown.setLarge(!shown.isLarge);
        shown.setColourCount(index & 1 ? 8 : 16);
        shown.setPixel(x, y, index);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MonsterSet* monsters = new MonsterSet;
    static TemplateRom& images = *new TemplateRom(buildTemplate(), shortSize);
    InputBytes input(data, size);

    const uint8_t choices = input.byte();
    const int recordCount = choices & 0x0F;
    const size_t moldBytes = size_t(input.byte()) * 8;
    const int shown = input.word() % MonsterSet::entryCount;
    const uint8_t x = input.byte();
    const uint8_t y = input.byte();
    const uint8_t index = input.byte();
    const uint8_t save = input.byte();

    const bool newStarts = (choices & 0x30) == 0x30;
    if (newStarts) {
        images.writeFrom(input, expandedLayout.moldStartsOffset, 4);
    }
    for (int r = 0; r < recordCount && input.left() > 0; ++r) {
        const int entry = input.word() % MonsterSet::entryCount;
        images.writeFrom(input, MonsterSet::recordsOffset + uint32_t(entry) * MonsterSet::recordSize, MonsterSet::recordSize);
    }
    const uint32_t moldsAt = newStarts ? expandedLayout.firstMoldOffset() + 8 : templateSmallStart + 8;
    images.writeFrom(input, moldsAt, std::min<size_t>(moldBytes, moldAreaEnd - moldsAt));
    if (newStarts) {
        // Whatever the first small mold now is, it becomes the template's one tile, so
        // the 415 entries still find their mold first and compaction need not renumber
        // them for every mold it drops.
        uint8_t starts[2];
        images.work().readAt(expandedLayout.moldStartsOffset, starts, 2);
        const uint32_t smallStart =
            std::clamp<uint32_t>(expandedLayout.moldBank() + (starts[0] | uint32_t(starts[1]) << 8),
                                 expandedLayout.firstMoldOffset(), moldAreaEnd);
        const uint8_t oneTile[8] = {0x80};
        if (smallStart + 8 <= moldAreaEnd)
            images.write(smallStart, oneTile, 8);
    }
    images.writeFrom(input, inputGraphicsOffset, expandedLayout.graphicsReadSize - 0x40);

    if (monsters->load(images.work())) {
        edit(monsters->graphic(shown), choices >> 6, x, y, index);
        RomImage& target = (save & 1) ? images.shortWork() : images.work();
        if ((save & 0x16) == 0x16) {
            saveMonsterSetToRom(*monsters, shown, target); // reads the set back itself
        } else {
            monsters->graphic(shown).encode();
            monsters->compact();
            if (monsters->saveToRom(target).ok && (save & 8))
                monsters->load(target);
        }
    }

    images.touched(MonsterSet::recordsOffset, MonsterSet::entryCount * MonsterSet::recordSize);
    images.touched(MonsterSet::palettesOffset, MonsterSet::paletteTableSize * 2);
    images.touched(expandedLayout.moldStartsOffset, expandedLayout.lastMoldOffset + 1 - expandedLayout.moldStartsOffset);
    images.touched(expandedLayout.graphicsOffset, expandedLayout.graphicsCapacity);
    images.restore();
    return 0;
}
