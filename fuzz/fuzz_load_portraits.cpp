// The portrait set loaded from a ROM image whose palette choices, tiles and palettes
// the input chose, one portrait edited, saved and read back. Nothing may read or write
// outside the set's buffers or the image, and what was saved must read back as it was
// held: every picture, palette choice and colour.
//
// Input layout:
//   byte 0      bits 0-1 the edit, bit 2 save into an image too short for the save
//   bytes 1-2   the portrait edited and the edit's number (colour or source portrait)
//   19 bytes    palette choices (18 in a row, the last one two bytes further on)
//   the rest    the tile area (all 25 blocks the load reads), then the palettes
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "rom/portraits/portrait_set.h"
#include "template_rom.h"

namespace {

constexpr size_t tileAreaRead = 25 * Portrait::blockSize;
constexpr size_t paletteAreaSize = PortraitSet::paletteCount * 32;
// Ends inside the palettes: the save must be refused before it writes anything.
constexpr size_t shortSize = PortraitSet::palettesOffset + 0x100;

std::vector<uint8_t> buildTemplate()
{
    std::vector<uint8_t> rom(4u * 1024u * 1024u, 0);
    rom[0x20] = 0xA2;
    for (int k = 0; k < PortraitSet::portraitCount - 1; ++k)
        rom[PortraitSet::paletteIndicesOffset + size_t(k)] = uint8_t(k);
    rom[PortraitSet::lastPaletteIndexOffset] = PortraitSet::portraitCount - 1;
    for (size_t i = 0; i < tileAreaRead; ++i)
        rom[PortraitSet::tilesOffset + i] = uint8_t(i * 37 + i / 800);
    for (size_t i = 0; i < paletteAreaSize; ++i)
        rom[PortraitSet::palettesOffset + i] = uint8_t(i * 11 & (i % 2 ? 0x7F : 0xFF));
    return rom;
}

struct Held {
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<uint8_t> choices;
    std::array<std::array<RgbColor, 16>, PortraitSet::paletteCount> palettes;
};

Held heldBy(const PortraitSet& set)
{
    Held held;
    for (const Portrait& portrait : set.portraits) {
        held.pixels.push_back(portrait.image.pixels);
        held.choices.push_back(portrait.paletteIndex);
    }
    held.palettes = set.palettes;
    return held;
}

bool sameHeld(const Held& a, const Held& b)
{
    return a.pixels == b.pixels && a.choices == b.choices && a.palettes == b.palettes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PortraitSet* portraits = new PortraitSet;
    static TemplateRom& images = *new TemplateRom(buildTemplate(), shortSize);
    InputBytes input(data, size);

    const uint8_t choices = input.byte();
    const int edited = input.byte() % PortraitSet::portraitCount;
    const uint8_t number = input.byte();
    images.writeFrom(input, PortraitSet::paletteIndicesOffset, PortraitSet::portraitCount - 1);
    images.writeFrom(input, PortraitSet::lastPaletteIndexOffset, 1);
    images.writeFrom(input, PortraitSet::tilesOffset, tileAreaRead);
    images.writeFrom(input, PortraitSet::palettesOffset, paletteAreaSize);

    if (portraits->load(images.work())) {
        switch (choices & 3) {
        case 0:
            portraits->flip(edited, number & 1);
            break;
        case 1:
            portraits->setTransparentColour(edited, number & 15);
            break;
        case 2:
            portraits->copyFrom(edited, number % PortraitSet::portraitCount);
            break;
        default:
            portraits->setPaletteIndex(edited, number);
            break;
        }
        const Held before = heldBy(*portraits);
        if (choices & 4) {
            if (portraits->save(images.shortWork()).ok)
                std::abort(); // the short image cannot hold the palettes
        } else if (portraits->save(images.work()).ok) {
            if (!portraits->load(images.work()) || !sameHeld(before, heldBy(*portraits)))
                std::abort(); // the save lost or changed something
        }
    }

    images.touched(PortraitSet::paletteIndicesOffset, PortraitSet::lastPaletteIndexOffset + 1 - PortraitSet::paletteIndicesOffset);
    images.touched(PortraitSet::tilesOffset, tileAreaRead);
    images.touched(PortraitSet::palettesOffset, paletteAreaSize);
    images.restore();
    return 0;
}
