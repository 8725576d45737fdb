/*
 * Adapts the portrait set to the per-kind picture interface, handing each call for a portrait to
 * the set. A portrait is drawn with one of the set's palettes, picked by its paletteIndex, and
 * several portraits may use the same one. The adapter also offers the raw .bin/.pal pair. It keys
 * a portrait and its palette apart, so two portraits on one palette are seen as linked.
 */
#include "rom/exchange/portrait_pictures.h"

#include "rom/entry_names.h"
#include "rom/exchange/export_pictures.h"
#include "rom/exchange/raw_pair.h"
#include "rom/exchange/shared_key.h"

std::string PortraitPictures::name(int index) const
{
    return portraitNames[size_t(index)];
}

IndexedImage PortraitPictures::exportedPicture(int index) const
{
    return portraitPicture(portraits_, index);
}

ImportTarget PortraitPictures::importTarget(int index) const
{
    return portraitImportTarget(portraits_, index);
}

std::string PortraitPictures::refusal(int, const IndexedImage& picture) const
{
    return beyondLimits(portraitImportLimits, picture);
}

bool PortraitPictures::takePicture(int index, const IndexedImage& picture)
{
    return portraits_.importImage(index, picture);
}

bool PortraitPictures::storeColour(int index, int colour, RgbColor value)
{
    // Masking with 15 keeps the index inside the 16-colour palette: 17 writes colour 1. Every
    // portrait using this palette changes.
    portraits_.palette(portraits_.portrait(index).paletteIndex)[size_t(colour & 15)] = value;
    return true;
}

void PortraitPictures::clear(int index)
{
    portraits_.clearImage(index);
}

void PortraitPictures::flip(int index, FlipDirection direction)
{
    portraits_.flip(index, direction);
}

void PortraitPictures::copy(int index, int source, int)
{
    portraits_.copyFrom(index, source);
}

RawPairBytes PortraitPictures::rawPair(int index) const
{
    const auto block = portraits_.encode(index);
    // The pair is the encoded tiles, the palette as 32 bytes of colour words, and the name
    // messages use for the file.
    return {{block.begin(), block.end()}, raw_pair::colourWords(portraits_.paletteOf(index)),
            "a portrait's tiles"};
}

OperationResult PortraitPictures::importRaw(int index, const std::string& binPath)
{
    return portraits_.importRaw(index, binPath);
}

std::vector<uint64_t> PortraitPictures::sharedKeys(int index) const
{
    return {sharedKey(SharedKind::Portrait, uint64_t(index)),
            sharedKey(SharedKind::PortraitPalette, uint64_t(portraits_.portrait(index).paletteIndex))};
}

std::string PortraitPictures::sharedPart(int index, PictureKind, int otherIndex) const
{
    // otherKind is not read, so the two indices are compared as portraits.
    if (index == otherIndex)
        return "both are for the same entry";
    return portraits_.portrait(index).paletteIndex == portraits_.portrait(otherIndex).paletteIndex
               ? "the two portraits share one palette"
               : std::string();
}

OperationResult PortraitPictures::save(RomImage& rom)
{
    return portraits_.save(rom);
}
