/*
 * Builds the ImportTarget for a monster, portrait, character sheet or character frame. Each starts
 * from the kind's limits through targetWithin, copies the entry's current colours in order, and
 * records the entry's current colour numbers through showingNow. The frame target is built from
 * the sheet target and then overrides its limits, its palette rule and its current picture.
 */
#include "rom/exchange/import_target.h"

#include "rom/characters/character_sprite_set.h"
#include "rom/characters/sprite_sheet.h"
#include "rom/exchange/export_pictures.h"
#include "rom/exchange/import_limits.h"
#include "rom/exchange/import_sharing.h"
#include "rom/monsters/monster_graphic.h"
#include "rom/monsters/monster_set.h"
#include "rom/portraits/portrait_set.h"

namespace {

ImportTarget targetWithin(const ImportLimits& limits)
{
    ImportTarget target;
    target.limits = limits;
    return target;
}

void showingNow(ImportTarget& target, const IndexedImage& picture)
{
    // The height is not stored: the rows are currentPixels.size() divided by currentWidth.
    target.currentWidth = picture.width;
    target.currentPixels = picture.pixels;
}

} // namespace

ImportTarget monsterImportTarget(const MonsterGraphic& entry)
{
    ImportTarget target = targetWithin(monsterImportLimits);
    // The palette's length is the entry's colour count, which is the number Reduce reduces to.
    for (int i = 0; i < entry.colourCount(); ++i)
        target.palette.push_back(entry.paletteColour(i));
    showingNow(target, entry.picture());
    return target;
}

ImportTarget monsterImportTarget(const MonsterSet& set, int entry)
{
    ImportTarget target = monsterImportTarget(set.graphic(entry));
    // Only this overload fills in the sharing note; the single-graphic one leaves it empty.
    target.sharing = monsterSharingNote(set, entry);
    return target;
}

ImportTarget portraitImportTarget(const PortraitSet& set, int portrait)
{
    ImportTarget target = targetWithin(portraitImportLimits);
    const auto& colours = set.paletteOf(portrait);
    target.palette.assign(colours.begin(), colours.end());
    showingNow(target, portraitPicture(set, portrait));
    return target;
}

ImportTarget characterImportTarget(const CharacterSpriteSet& set, int entry)
{
    ImportTarget target = targetWithin(characterSheetImportLimits);
    if (!CharacterSpriteSet::isCharacter(entry)) {
        // Other sets take a sheet of their own pictures' size.
        const SheetGeometry geometry = sheetGeometry(set, entry);
        // Setting max and full to the same size means any smaller picture leaves part of the
        // target blank (blanksPartOfTarget).
        target.limits.maxWidth = target.limits.fullWidth = geometry.width;
        target.limits.maxHeight = target.limits.fullHeight = geometry.usedHeight;
    }
    const auto& colours = set.displayPalette(entry);
    target.palette.assign(colours.begin(), colours.end());
    // A fixed palette makes Reduce map onto the entry's colours instead of taking new ones.
    target.paletteFixed = set.sprites[size_t(entry)].hasFixedPalette;
    // Battle-safe reduction is offered only to a playable character whose palette can change.
    target.battleSafeOffered = CharacterSpriteSet::isCharacter(entry) && !target.paletteFixed;
    showingNow(target, composeSpriteSheet(set, entry));
    return target;
}

ImportTarget characterFrameImportTarget(const CharacterSpriteSet& set, int entry)
{
    // A picture shares its colours with the entry's other pictures: it is always put
    // onto them.
    ImportTarget target = characterImportTarget(set, entry);
    // The frame limits replace the sheet's limits. With no pictures in the entry, the frame
    // defaults stand; otherwise the first picture's size becomes both the largest and the full
    // size.
    target.limits = characterFrameImportLimits;
    if (set.pictureCount(entry) > 0) {
        const SpritePicture& first = set.sprites[size_t(entry)].pictures[0];
        target.limits.maxWidth = target.limits.fullWidth = first.width;
        target.limits.maxHeight = target.limits.fullHeight = first.height;
    }
    // The sheet's palette is kept but marked fixed, so Reduce maps onto the colours every frame
    // shares, and battle-safe is never offered.
    target.paletteFixed = true;
    target.battleSafeOffered = false;
    // Which picture is not known here.
    target.currentWidth = 0;
    target.currentPixels.clear();
    return target;
}
