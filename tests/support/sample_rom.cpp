#include "support/sample_rom.h"

#include "rom/snes_checksum.h"
#include "support/layout_code.h"

namespace {

constexpr uint32_t soldSize = 0x300000;
// Background graphics an expanded sample keeps at 0x3A0000 go to 0x2E0000 as sold:
// free there, past everything the monster graphics base can reach, and still in the
// banks whose sets are stored compressed.
constexpr uint32_t backgroundShift = 0xC0000;

} // namespace

void SampleRom::makeUnexpanded()
{
    monsters.useLayout(MonsterLayout::vanilla(version));
    romSize = soldSize;
    for (BackgroundRomData::GraphicsSet& set : backgrounds.sets)
        if (set.romOffset >= soldSize)
            set.romOffset -= backgroundShift;
}

RomBuilder SampleRom::build() const
{
    RomBuilder rom(romSize);
    monsters.writeInto(rom);
    portraits.writeInto(rom);
    characters.placeInto(rom);
    backgrounds.placeInto(rom);
    if (monsters.layout.kind != MonsterLayout::Kind::Assumed)
        writeMonsterLayoutCode(rom, monsters.layout.kind, version);
    RomImage image(rom.bytes(), false);
    writeChecksum(image);
    rom.bytes() = image.fileBytes();
    return rom;
}
