/*
 * Builds the note that tells the user which other monster entries an import into one entry also
 * changes. monsterSharingNote scans every other entry once and puts it under same picture when it
 * uses the same stored slot, or otherwise under same palette when the palette ranges overlap, so
 * no entry is named twice. listed joins each group, and nameOf gives each entry's name.
 */
#include "rom/exchange/import_sharing.h"

#include <vector>

#include "rom/monsters/monster_graphic.h"
#include "rom/monsters/monster_set.h"

namespace {

// At most this many names are listed for one kind of sharing; the rest are counted.
constexpr size_t listedNames = 8;

std::string nameOf(const MonsterSet& set, int entry)
{
    const std::string& name = set.graphic(entry).name;
    // An unnamed entry is shown by its number, as "entry 42".
    return name.empty() ? "entry " + std::to_string(entry) : name;
}

// The palettes an entry takes colours from: one of 8 colours, two of 16.
bool palettesOverlap(const MonsterGraphic& a, const MonsterGraphic& b)
{
    // Each range is half-open. For example, palette 5 with 16 colours covers 5 and 6 (end 7), and
    // palette 6 with 8 colours covers 6 (end 7). Since 5 < 7 and 6 < 7, they overlap.
    const int aEnd = a.paletteIndex + (a.colourCount() > 8 ? 2 : 1);
    const int bEnd = b.paletteIndex + (b.colourCount() > 8 ? 2 : 1);
    return a.paletteIndex < bEnd && b.paletteIndex < aEnd;
}

// "Firehound, Icehound and 3 more: same picture".
std::string listed(const std::vector<std::string>& names, const char* what)
{
    std::string text;
    // With 11 names, the first 8 are joined by commas and " and 3 more" follows.
    for (size_t i = 0; i < names.size() && i < listedNames; ++i)
        text += (i == 0 ? "" : ", ") + names[i];
    if (names.size() > listedNames)
        text += " and " + std::to_string(names.size() - listedNames) + " more";
    return text + ": " + what;
}

} // namespace

std::string monsterSharingNote(const MonsterSet& set, int entry)
{
    const MonsterGraphic& own = set.graphic(entry);
    std::vector<std::string> samePicture;
    std::vector<std::string> samePalette;
    for (int other = 0; other < MonsterSet::entryCount; ++other) {
        if (other == entry)
            continue;
        const MonsterGraphic& graphic = set.graphic(other);
        // Checking the slot first puts an entry that shares the picture only under same picture,
        // even when its palette overlaps too.
        if (graphic.slotIndex == own.slotIndex)
            samePicture.push_back(nameOf(set, other));
        else if (palettesOverlap(graphic, own))
            samePalette.push_back(nameOf(set, other));
    }
    if (samePicture.empty() && samePalette.empty())
        return std::string();
    std::string note = "Also shown by ";
    if (!samePicture.empty())
        note += listed(samePicture, "same picture");
    if (!samePalette.empty())
        note += (samePicture.empty() ? "" : "; ") + listed(samePalette, "same palette");
    note += ".";
    // The hint follows the palette list, so it appears only when some entry shares the stored
    // picture.
    if (!samePicture.empty())
        note += " New Image gives " + nameOf(set, entry) + " a picture of its own.";
    return note;
}
