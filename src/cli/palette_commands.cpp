// export-palette and import-palette: a picture's colours as a palette file, and back.
#include <algorithm>
#include <vector>

#include "cli/command_support.h"
#include "image/palette_file.h"
#include "rom/characters/character_adapter.h"
#include "rom/monsters/monster_adapter.h"
#include "rom/portraits/portrait_adapter.h"
#include "image/file_error.h"

namespace commands {

namespace {

// The colours the picture is drawn with, in palette order: a monster's 8 or 16, a
// portrait's or character's 16.
std::vector<RgbColor> pictureColours(GameData& data, ArgumentKind kind, int index)
{
    if (kind == ArgumentKind::Portrait) {
        const auto& palette = data.portraits().paletteOf(index);
        return std::vector<RgbColor>(palette.begin(), palette.end());
    }
    if (fieldSpriteArgument(kind)) {
        const auto& palette = data.characters().displayPalette(spriteEntryFor(kind, index));
        return std::vector<RgbColor>(palette.begin(), palette.end());
    }
    const MonsterGraphic& entry = data.monsters().graphic(monsterEntryFor(kind, index));
    std::vector<RgbColor> colours;
    for (int i = 0; i < entry.colourCount(); ++i)
        colours.push_back(entry.paletteColour(i));
    return colours;
}

// Stores the colours into the palette the picture uses, from colour 0 on, as many as
// the picture has (the rest of a shorter file's palette stays). Every picture sharing
// that palette shows them. False for the character drawn with fixed colours.
bool storePictureColours(GameData& data, ArgumentKind kind, int index, const std::vector<RgbColor>& colours)
{
    if (kind == ArgumentKind::Portrait) {
        PortraitAdapter portraits(data.portraits());
        for (size_t i = 0; i < std::min<size_t>(colours.size(), 16); ++i)
            portraits.storeColour(index, int(i), colours[i]);
        return true;
    }
    if (fieldSpriteArgument(kind)) {
        CharacterAdapter characters(data.characters());
        for (size_t i = 0; i < std::min<size_t>(colours.size(), 16); ++i)
            if (!characters.storeColour(spriteEntryFor(kind, index), int(i), colours[i]))
                return false;
        return true;
    }
    const int entry = monsterEntryFor(kind, index);
    MonsterAdapter monsters(data.monsters());
    for (int i = 0; i < data.monsters().graphic(entry).colourCount() && size_t(i) < colours.size(); ++i)
        monsters.storeColour(entry, i, colours[size_t(i)]);
    return true;
}

// Saves the picture's data set into the image, then the image over the ROM in one step.
int saveSetOf(const RomArguments& rom, GameDocument& opened, ArgumentKind kind)
{
    if (kind == ArgumentKind::Portrait)
        return writeSavedRom(rom, opened.image(), PortraitAdapter(opened.sets().portraits()).save(opened.image()),
                             portrait_messages::saveError);
    if (fieldSpriteArgument(kind))
        return writeSavedRom(rom, opened.image(), CharacterAdapter(opened.sets().characters()).save(opened.image()),
                             character_messages::saveError);
    return writeSavedRom(rom, opened.image(),
                         MonsterAdapter(opened.sets().monsters()).save(opened.image()),
                         monster_messages::saveError);
}

} // namespace

int exportPalette(const RomArguments& rom, const std::string& kindName, int index, const std::string& file)
{
    const ArgumentKindInfo* kind = checkedKind(kindName, index, false);
    if (!kind)
        return exitUsage;
    if (!paletteKindForName(file))
        return badUsage("FILE: '" + file + "' does not end in .pal, .gpl, .act, .hex or .bgr");
    if (refusedAsOpenRom(rom, file))
        return exitFailure;
    std::unique_ptr<GameDocument> opened = openRomWithData(rom, RomUse::Read, kind->kind);
    if (!opened)
        return exitFailure;
    if (!WritePaletteFile(pictureColours(opened->sets(), kind->kind, index), file))
        return failure(errorWritingFile(file));
    return exitSuccess;
}

int importPalette(const RomArguments& rom, const std::string& kindName, int index, const std::string& file)
{
    const ArgumentKindInfo* kind = checkedKind(kindName, index, false);
    if (!kind)
        return exitUsage;
    const PaletteLoad palette = ReadPaletteFile(file);
    if (!palette.ok())
        return failure(palette.reason);
    std::unique_ptr<GameDocument> opened = openRomWithData(rom, RomUse::Write, kind->kind);
    if (!opened)
        return exitFailure;
    if (!storePictureColours(opened->sets(), kind->kind, index, palette.colours))
        return failure(fixedCharacterColoursMessage);
    return saveSetOf(rom, *opened, kind->kind);
}

} // namespace commands
