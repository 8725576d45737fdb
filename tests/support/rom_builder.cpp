/*
 * Builds a test ROM image in a zero-filled byte vector. The put helpers write bytes, little-endian
 * words, colours, planar tiles, game text and LZSS blocks at ROM offsets, and every write goes
 * through bounds-checked access. fileBytes then adds the optional 512-byte header in front of the
 * image when the file is produced.
 */
#include "support/rom_builder.h"

#include <cstdio>
#include <stdexcept>

#include "rom/snes_color.h"
#include "rom/tile_codec.h"
#include "support/file_bytes.h"
#include "support/lzss_compressor.h"

RomBuilder::RomBuilder(uint32_t romSize) : rom_(romSize, 0)
{
    // Guarded so an image of 0x20 bytes or fewer has no index 0x20 to write.
    if (romSize > 0x20)
        rom_[0x20] = 0xA2; // what the copier-header test recognises the game by
}

void RomBuilder::putByte(uint32_t romOffset, uint8_t value)
{
    // at() throws std::out_of_range past the end, so a write never grows the image.
    rom_.at(romOffset) = value;
}

void RomBuilder::putBytes(uint32_t romOffset, const std::vector<uint8_t>& data)
{
    // Summed in 64 bits so the end cannot wrap: offset 0xFFFFFFFF plus 2 bytes would come to 1 in
    // 32 bits.
    if (uint64_t(romOffset) + data.size() > rom_.size())
        throw std::out_of_range("RomBuilder: data past the end of the image");
    std::copy(data.begin(), data.end(), rom_.begin() + romOffset);
}

void RomBuilder::putWord(uint32_t romOffset, uint16_t value)
{
    // Low byte first: 0x1234 puts 0x34 at romOffset and 0x12 at romOffset + 1.
    putByte(romOffset, uint8_t(value & 0xFF));
    putByte(romOffset + 1, uint8_t(value >> 8));
}

void RomBuilder::putSnesColor(uint32_t romOffset, RgbColor colour)
{
    const SnesWordBytes word = rgbToSnes(colour);
    putByte(romOffset, word.low);
    putByte(romOffset + 1, word.high);
}

void RomBuilder::putTile(uint32_t romOffset, const uint8_t* indices, int colourCount)
{
    std::vector<uint8_t> planar(size_t(tileBytes(colourCount)));
    encodeTilePixels(indices, planar.data(), colourCount);
    putBytes(romOffset, planar);
}

void RomBuilder::putText(uint32_t romOffset, const std::string& text, size_t fieldLength)
{
    // Longer text is cut at fieldLength, and shorter text is filled with spaces, which map to
    // 0xFF.
    for (size_t i = 0; i < fieldLength; ++i)
        putByte(romOffset + uint32_t(i), asciiToGameChar(i < text.size() ? text[i] : ' '));
}

size_t RomBuilder::putCompressed(uint32_t romOffset, const std::vector<uint8_t>& data)
{
    const std::vector<uint8_t> block = compressLzss(data);
    putBytes(romOffset, block);
    // The size lets the caller place the next block right after this one.
    return block.size();
}

std::vector<uint8_t> RomBuilder::fileBytes(bool copierHeader) const
{
    std::vector<uint8_t> file;
    // Reserves for the header case too, so inserting the image never reallocates.
    file.reserve(rom_.size() + 512);
    if (copierHeader)
        file.assign(512, 0);
    file.insert(file.end(), rom_.begin(), rom_.end());
    return file;
}

bool RomBuilder::writeTo(const std::string& path, bool copierHeader) const
{
    return writeFileBytes(path, fileBytes(copierHeader));
}

uint8_t asciiToGameChar(char c)
{
    // The three ranges run on from one another: 'Z' gives 0x99, 'a' gives 0x9A, 'z' gives 0xB3,
    // '0' gives 0xB4, '9' gives 0xBD, and '!' takes 0xBE.
    if (c >= 'A' && c <= 'Z')
        return uint8_t(c + 0x3F);
    if (c >= 'a' && c <= 'z')
        return uint8_t(c + 0x39);
    if (c >= '0' && c <= '9')
        return uint8_t(c + 0x84);
    switch (c) {
    case '!': return 0xBE;
    case '?': return 0xBF;
    case '/': return 0xC0;
    case '"': return 0xC2;
    case '\'': return 0xC3;
    case '-': return 0xC4;
    case '.': return 0xC5;
    case ',': return 0xC6;
    case '%': return 0xCD;
    // Every character not listed here also becomes 0xFF.
    default: return 0xFF; // space
    }
}
