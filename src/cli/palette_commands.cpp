// export-palette and import-palette: a picture's colours as a palette file, and back.
#include <algorithm>
#include <vector>

#include "cli/command_support.h"
#include "image/palette_file.h"
#include "rom/exchange/character_pictures.h"
#include "rom/exchange/kind_pictures.h"
#include "image/file_error.h"

namespace commands {

namespace {

// The colours the picture is drawn with, in palette order: a monster's 8 or 16, a
// portrait's or character's 16.
std::vector<RgbColor> pictureColours(GameData& data, ArgumentKind kind, int index)
{
    return kindPictures(*pictureKindOf(kind), setsOf(data))->importTarget(index).palette;
}

// Stores the colours into the palette the picture uses, from colour 0 on, as many as
// the picture has (the rest of a shorter file's palette stays). Every picture sharing
// that palette shows them. False for the character drawn with fixed colours.
bool storePictureColours(GameData& data, ArgumentKind kind, int index, const std::vector<RgbColor>& colours)
{
    const std::unique_ptr<KindPictures> pictures = editedKindPictures(*pictureKindOf(kind), setsOf(data));
    const size_t count = std::min(colours.size(), pictures->importTarget(index).palette.size());
    for (size_t i = 0; i < count; ++i)
        if (!pictures->storeColour(index, int(i), colours[i]))
            return false;
    return true;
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
