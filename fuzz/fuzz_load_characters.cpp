// The character sprite set loaded from a ROM image whose graphics addresses, palette
// choices, frame layout and graphics the input chose, one character edited, saved and
// read back. Nothing may read or write outside the set's buffers or the image.
//
// In the template four characters have graphics in the block (two of them sharing
// tiles) and the others name addresses outside it, so a typical input decodes few
// tiles; an input may move any of them into the block. Input layout:
//   byte 0      bits 0-2 characters to move, bit 3 save into an image too short for
//               the save, bits 4-5 the edit, bit 6 take a new frame layout, bit 7
//               read the saved set back
//   bytes 1-5   the character edited, a frame (or source character), x, y, an index
//   n x 5 bytes a character, its graphics address (low, high, bank), its palette choice
//   480 bytes   the frame layout, with bit 6
//   the rest    the graphics block from its start
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rom/characters/character_sprite_set.h"
#include "template_rom.h"

namespace {

using Set = CharacterSpriteSet;

constexpr size_t layoutSize = Set::layoutEntries * 2;
// Ends inside the second copy of palettes 0-5: loads, but the save must be refused.
constexpr size_t shortSize = Set::paletteCopyOffset + 0x40;
constexpr int charactersInBlock = 4;

std::vector<uint8_t> buildTemplate()
{
    std::vector<uint8_t> rom(4u * 1024u * 1024u, 0);
    rom[0x20] = 0xA2;
    // Layout entry i shows tile i mod 150: later frames reuse tiles, 150-180 are never shown.
    for (int i = 0; i < Set::layoutEntries; ++i) {
        const int offset = 32 * (i % 150);
        rom[Set::frameLayoutOffset + 2 * size_t(i)] = uint8_t(offset);
        rom[Set::frameLayoutOffset + 2 * size_t(i) + 1] = uint8_t(offset >> 8);
    }
    for (int c = 0; c < Set::characterCount; ++c) {
        // Characters 0 and 1 share all but ten tiles; the others outside the block
        // lie in bank 0, below the block's address.
        const int32_t address = c < charactersInBlock ? Set::graphicsBlockAddress + 320 * c + (c >= 2 ? 0x4000 * c : 0)
                                                      : 0x1000 * c;
        rom[Set::addressLowOffset + 2 * size_t(c)] = uint8_t(address);
        rom[Set::addressLowOffset + 2 * size_t(c) + 1] = uint8_t(address >> 8);
        rom[Set::addressBankOffset + 2 * size_t(c)] = uint8_t(address >> 16);
        rom[Set::paletteIndexOffset + size_t(c)] = uint8_t(c % 9);
    }
    for (size_t i = 0; i < 0x14000; ++i)
        rom[Set::graphicsBlockOffset + i] = uint8_t(i * 29 + (i >> 9));
    for (size_t i = 0; i < size_t(Set::paletteCount) * 32; ++i) {
        const uint8_t value = uint8_t(i * 7 & (i % 2 ? 0x7F : 0xFF));
        rom[Set::paletteOffset + i] = value;
        if (i < size_t(Set::copiedPalettes) * 32)
            rom[Set::paletteCopyOffset + i] = value;
    }
    return rom;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Set* characters = new Set;
    static TemplateRom& images = *new TemplateRom(buildTemplate(), shortSize);
    InputBytes input(data, size);

    const uint8_t choices = input.byte();
    const int edited = input.byte() % Set::characterCount;
    const uint8_t frame = input.byte();
    const uint8_t x = input.byte();
    const uint8_t y = input.byte();
    const uint8_t index = input.byte();

    for (int n = 0; n < (choices & 7) && input.left() > 0; ++n) {
        const int c = input.byte() % Set::characterCount;
        images.writeFrom(input, Set::addressLowOffset + 2 * uint32_t(c), 2);
        images.writeFrom(input, Set::addressBankOffset + 2 * uint32_t(c), 1);
        images.writeFrom(input, Set::paletteIndexOffset + uint32_t(c), 1);
    }
    if (choices & 0x40) {
        images.writeFrom(input, Set::frameLayoutOffset, layoutSize);
    }
    images.writeFrom(input, Set::graphicsBlockOffset, Set::graphicsBlockSize);

    if (characters->load(images.work())) {
        switch ((choices >> 4) & 3) {
        case 0:
            characters->setPixel(edited, frame % CharacterSprite::frameCount, x % CharacterSprite::frameWidth,
                                 y % CharacterSprite::frameHeight, index & 15);
            break;
        case 1:
            characters->flip(edited, x & 1);
            break;
        case 2:
            characters->copyFrom(edited, frame % Set::characterCount, x & 1 ? -1 : y % CharacterSprite::frameCount);
            break;
        default:
            characters->setTransparentColour(edited, index & 15);
            break;
        }
        if (choices & 8) {
            characters->save(images.shortWork());
        } else if (characters->save(images.work()).ok && (choices & 0x80)) {
            characters->markTilesSaved();
            characters->load(images.work());
        }
    }

    images.touched(Set::paletteOffset, size_t(Set::paletteCount) * 32);
    images.touched(Set::paletteCopyOffset, size_t(Set::copiedPalettes) * 32);
    images.touched(Set::paletteIndexOffset, Set::characterCount);
    images.touched(Set::graphicsBlockOffset, Set::graphicsBlockSize);
    images.restore();
    return 0;
}
