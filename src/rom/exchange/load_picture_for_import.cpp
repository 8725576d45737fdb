#include "rom/exchange/load_picture_for_import.h"

#include "file/file_read.h"
#include "image/colour_reduction.h"
#include "image/file_extension.h"
#include "image/file_size_limit.h"
#include "image/game_colour.h"
#include "image/load_image_file.h"
#include "image/take_file_colours.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/exchange/entry_colour_numbers.h"

namespace {

// The file's colours as they are: through its colours with their transparency, so that
// a file's transparent pixels (alpha below 128, every transparent palette entry) are
// colour 0 and no opaque pixel is.
PictureForImport loadAsInFile(const std::string& name, std::span<const uint8_t> bytes, const ImportTarget& target,
                              bool keepFileOrder)
{
    PictureForImport loaded;
    const ImportLimits& limits = target.limits;
    if (keepFileOrder) {
        const FileOrderLoad load = LoadImageBytesKeepingColourOrder(loaded.picture, name, bytes, limits.maxColours,
                                                                    limits.maxWidth, limits.maxHeight);
        loaded.fileResult = load.fileResult;
        if (load.fileResult == ImageFileResult::Ok && !load.kept())
            loaded.reason = load.reason;
        return loaded;
    }
    // The ordinary reader's numbering stands wherever it shows the file's transparency
    // right; where it does not (alpha dropped, a transparent entry sharing an opaque
    // one's colour, a second transparent entry), the colours are taken afresh.
    const ImageFileResult plain =
        LoadImageBytes(loaded.picture, name, bytes, limits.maxColours, limits.maxWidth, limits.maxHeight);
    if (plain != ImageFileResult::Ok && plain != ImageFileResult::TooManyColors) {
        loaded.fileResult = plain;
        return loaded;
    }
    RgbaImage read;
    loaded.fileResult = LoadRgbaImageBytes(read, name, bytes, limits.maxWidth, limits.maxHeight);
    if (loaded.fileResult != ImageFileResult::Ok)
        return loaded;
    if (plain == ImageFileResult::Ok && agreesWithFileColours(loaded.picture, read))
        return loaded;
    loaded.fileResult = takeFileColours(read, limits.maxColours, loaded.picture);
    return loaded;
}

// Reduce to the entry's colour count; a target without colours of its own (a file
// converted without a ROM) gives its colour limit instead.
int reductionColours(const ImportTarget& target)
{
    return target.palette.empty() ? target.limits.maxColours : int(target.palette.size());
}

// A picture ready for the entry: on the game's colours, and on the entry's own colour
// numbers where its colours are the entry's (the file's own order, when kept, decides
// instead).
PictureForImport readyForEntry(PictureForImport loaded, const ImportTarget& target, bool fileOrderKept)
{
    if (!loaded.ok())
        return loaded;
    putOnGameColours(loaded.picture);
    if (!fileOrderKept)
        keepEntryColourNumbers(loaded.picture, target);
    return loaded;
}

PictureForImport fittedPicture(ColourReduction fitted)
{
    PictureForImport result;
    if (!fitted.ok) {
        result.fileResult = ImageFileResult::CannotOpen;
        return result;
    }
    result.picture = std::move(fitted.picture);
    result.fitted = true;
    result.coloursUsed = fitted.coloursUsed;
    result.meanSquaredError = fitted.meanSquaredError;
    return result;
}

bool battleSafeApplies(const ImportTarget& target, const ColourChoice& choice)
{
    return choice.mode == ColourMode::Reduce && choice.battleSafe && target.battleSafeOffered && !target.paletteFixed;
}

// Battle draws colours 0-11 of a character and puts shared status colours in 12-15:
// the picture is reduced to colours 0-11 (and keeps the entry's numbers among those
// only), then carries the entry's colours 12-15 unchanged, so that no pixel uses them
// and taking the picture writes them back as they were.
PictureForImport battleSafeReduction(const RgbaImage& picture, const ImportTarget& target, bool dither)
{
    constexpr size_t shown = CharacterSpriteSet::battleColours;
    ImportTarget battleColours = target;
    if (battleColours.palette.size() > shown)
        battleColours.palette.resize(shown);
    PictureForImport result =
        readyForEntry(fittedPicture(reduceColours(picture, int(shown), dither)), battleColours, false);
    if (result.ok())
        for (size_t n = shown; n < target.palette.size(); ++n)
            result.picture.SetPaletteEntry(uint8_t(n), target.palette[n]);
    return result;
}

} // namespace

PictureForImport fitPictureForImport(const RgbaImage& picture, const ImportTarget& target,
                                     const ColourChoice& choice)
{
    if (battleSafeApplies(target, choice))
        return battleSafeReduction(picture, target, choice.dither);
    const bool mapped = choice.mode == ColourMode::CurrentPalette || target.paletteFixed;
    ColourReduction fitted = mapped ? mapOntoPalette(picture, target.palette, choice.dither)
                                    : reduceColours(picture, reductionColours(target), choice.dither);
    return readyForEntry(fittedPicture(std::move(fitted)), target, false);
}

PictureForImport loadPictureForImport(const std::string& path, const ImportTarget& target,
                                      const ColourChoice& choice)
{
    // Only the name decides the reader: a name no reader takes is not opened.
    PictureForImport refused;
    refused.fileResult = ImageFileResult::NotAnImage;
    if (!hasImageFileExtension(path))
        return refused;
    const FileRead file = readWholeFile(path, pictureFileLimit.bytes);
    if (!file.ok()) {
        refused.fileResult = ImageFileResult::CannotOpen;
        return refused;
    }
    return loadPictureForImport(path, std::span<const uint8_t>(file.bytes), target, choice);
}

PictureForImport loadPictureForImport(const std::string& name, std::span<const uint8_t> bytes,
                                      const ImportTarget& target, const ColourChoice& choice)
{
    if (choice.mode == ColourMode::File)
        return readyForEntry(loadAsInFile(name, bytes, target, choice.keepFileOrder), target, choice.keepFileOrder);
    RgbaImage picture;
    const ImageFileResult read = LoadRgbaImageBytes(picture, name, bytes, target.limits.maxWidth,
                                                    target.limits.maxHeight);
    if (read != ImageFileResult::Ok) {
        PictureForImport refused;
        refused.fileResult = read;
        return refused;
    }
    return fitPictureForImport(picture, target, choice);
}
