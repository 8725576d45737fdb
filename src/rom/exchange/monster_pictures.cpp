/*
 * Adapts the monster set to the per-kind picture interface: each call turns a picture index into a
 * monster-set entry, with espers numbered after the monsters, and then acts on that entry's
 * graphic. Pictures go into the entry's stored slot, which several entries may show, and colours
 * go into the shared palette table. sharedKeys and sharedPart report what an entry holds in common
 * with others.
 */
#include "rom/exchange/monster_pictures.h"

#include "rom/exchange/export_pictures.h"
#include "rom/exchange/shared_key.h"
#include "rom/monsters/monster_save_sequence.h"

namespace {

// The 8-colour palettes of the table an entry draws with: a 16-colour entry takes two.
int paletteEnd(const MonsterGraphic& entry)
{
    return entry.paletteIndex + (entry.colourCount() > 8 ? 2 : 1);
}

} // namespace

std::string MonsterPictures::name(int index) const
{
    return graphic(index).name;
}

IndexedImage MonsterPictures::exportedPicture(int index) const
{
    return monsterExportPicture(graphic(index));
}

ImportTarget MonsterPictures::importTarget(int index) const
{
    return monsterImportTarget(monsters_, entry(index));
}

std::string MonsterPictures::refusal(int, const IndexedImage& picture) const
{
    return beyondLimits(monsterImportLimits, picture);
}

bool MonsterPictures::takePicture(int index, const IndexedImage& picture)
{
    return graphic(index).importImage(picture);
}

bool MonsterPictures::storeColour(int index, int colour, RgbColor value)
{
    // The colour is written into the shared palette table, so every entry drawn with this palette
    // shows it. The call always reports success.
    monsters_.palettes(graphic(index).paletteIndex, colour) = value;
    return true;
}

void MonsterPictures::clear(int index)
{
    graphic(index).clearImage();
}

void MonsterPictures::flip(int index, FlipDirection direction)
{
    graphic(index).flip(direction);
}

void MonsterPictures::copy(int index, int source, int)
{
    graphic(index).copyFrom(source);
}

std::vector<uint64_t> MonsterPictures::sharedKeys(int index) const
{
    const MonsterGraphic& shown = graphic(index);
    // sharedKey puts the kind above bit 32, so an entry number and a slot number with the same
    // value still give different keys.
    std::vector<uint64_t> keys = {sharedKey(SharedKind::MonsterEntry, entry(index)),
                                  sharedKey(SharedKind::MonsterSlot, shown.slotIndex)};
    // An entry at palette 5 gives a key for palette 5 only with 8 colours, and keys for palettes 5
    // and 6 with 16 colours.
    for (int palette = shown.paletteIndex; palette < paletteEnd(shown); ++palette)
        keys.push_back(sharedKey(SharedKind::MonsterPalette, palette));
    return keys;
}

std::string MonsterPictures::sharedPart(int index, PictureKind otherKind, int otherIndex) const
{
    const MonsterGraphic& first = graphic(index);
    const MonsterGraphic& second = monsters_.graphic(setEntryOf(otherKind, otherIndex));
    if (&first == &second)
        return "both are for the same entry";
    if (first.slotIndex == second.slotIndex)
        return "the two entries share one stored graphic";
    // This tests whether two half-open palette ranges overlap. For example, an entry at 4 with 16
    // colours uses palettes 4 to 5 and one at 5 with 8 colours uses palette 5: 4 < 6 and 5 < 6, so
    // they share.
    if (first.paletteIndex < paletteEnd(second) && second.paletteIndex < paletteEnd(first))
        return "the two entries share palette colours";
    return {};
}

OperationResult MonsterPictures::save(RomImage& rom)
{
    return saveMonsterSetToRom(monsters_, rom);
}

OperationResult MonsterPictures::write(RomImage& rom)
{
    return writeMonsterSetToRom(monsters_, rom);
}
