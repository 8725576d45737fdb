// export-palette and import-palette: a picture's colours as a palette file, and back.
#include <algorithm>
#include <vector>

#include "cli/command_support.h"
#include "image/palette_file.h"
#include "rom/monster_save_sequence.h"
#include "rom/save_rom_atomically.h"
#include "image/file_error.h"

namespace commands {

namespace {

constexpr const char* fixedColoursMessage =
    "This character is always drawn with colours of its own; its palette cannot be changed.";

// The colours the picture is drawn with, in palette order: a monster's 8 or 16, a
// portrait's or character's 16.
std::vector<RgbColor> pictureColours(GameData& data, PictureKind kind, int index)
{
    if (kind == PictureKind::Portrait) {
        const auto& palette = data.portraits().paletteOf(index);
        return std::vector<RgbColor>(palette.begin(), palette.end());
    }
    if (kind == PictureKind::Character) {
        const auto& palette = data.characters().displayPalette(index);
        return std::vector<RgbColor>(palette.begin(), palette.end());
    }
    const MonsterGraphic& entry = data.monsters().graphic(monsterEntryFor(kind, index));
    std::vector<RgbColor> colours;
    for (int i = 0; i < entry.colourCount; ++i)
        colours.push_back(entry.paletteColour(i));
    return colours;
}

// Stores the colours into the palette the picture uses, from colour 0 on, as many as
// the picture has (the rest of a shorter file's palette stays). Every picture sharing
// that palette shows them. False for the character drawn with fixed colours.
bool storePictureColours(GameData& data, PictureKind kind, int index, const std::vector<RgbColor>& colours)
{
    if (kind == PictureKind::Portrait) {
        auto& palette = data.portraits().palette(data.portraits().portrait(index).paletteIndex);
        std::copy_n(colours.begin(), std::min(colours.size(), palette.size()), palette.begin());
        return true;
    }
    if (kind == PictureKind::Character) {
        if (data.characters().characters[size_t(index)].hasFixedPalette)
            return false;
        auto& palette = data.characters().ownPalette(index);
        std::copy_n(colours.begin(), std::min(colours.size(), palette.size()), palette.begin());
        return true;
    }
    MonsterGraphic& entry = data.monsters().graphic(monsterEntryFor(kind, index));
    for (int i = 0; i < entry.colourCount && size_t(i) < colours.size(); ++i)
        data.monsters().palettes(entry.paletteIndex, i) = colours[size_t(i)];
    entry.setPaletteIndex(entry.paletteIndex); // the picture takes the new colours
    return true;
}

// Saves the picture's data set into the image, then the image over the ROM in one step.
OperationResult saveSetOf(GameData& data, RomImage& image, const std::string& romPath, PictureKind kind, int index)
{
    OperationResult saved;
    const char* failureMessage = monster_messages::saveError;
    if (kind == PictureKind::Portrait) {
        saved = data.portraits().save(image);
        failureMessage = portrait_messages::saveError;
    } else if (kind == PictureKind::Character) {
        saved = data.characters().save(image);
        failureMessage = character_messages::saveError;
    } else {
        saved = saveMonsterSetToRom(data.monsters(), monsterEntryFor(kind, index), image);
    }
    if (!saved.ok)
        return saved;
    return saveRomAtomically(romPath, image.fileBytes(), failureMessage);
}

} // namespace

int exportPalette(const RomArguments& rom, const std::string& kindName, int index, const std::string& file)
{
    const KindInfo* kind = checkedKind(kindName, index, false);
    if (!kind)
        return exitUsage;
    if (!paletteKindForName(file))
        return badUsage("FILE: '" + file + "' does not end in .pal, .gpl, .act, .hex or .bgr");
    const std::optional<RomImage> image = openRom(rom);
    if (!image)
        return exitFailure;
    GameData data(*image);
    if (!data.loadFor(kind->kind))
        return failure(loadErrorMessage);
    if (WritePaletteFile(pictureColours(data, kind->kind, index), file))
        return failure(errorWritingFile(file));
    return exitSuccess;
}

int importPalette(const RomArguments& rom, const std::string& kindName, int index, const std::string& file)
{
    const KindInfo* kind = checkedKind(kindName, index, false);
    if (!kind)
        return exitUsage;
    const PaletteLoad palette = ReadPaletteFile(file);
    if (!palette.ok())
        return failure(palette.reason);
    std::optional<RomImage> image = openRom(rom, RomUse::Write);
    if (!image)
        return exitFailure;
    GameData data(*image);
    if (!data.loadFor(kind->kind))
        return failure(loadErrorMessage);
    if (!storePictureColours(data, kind->kind, index, palette.colours))
        return failure(fixedColoursMessage);
    const OperationResult saved = saveSetOf(data, *image, rom.romPath, kind->kind, index);
    return saved.ok ? exitSuccess : failure(saved.message);
}

} // namespace commands
