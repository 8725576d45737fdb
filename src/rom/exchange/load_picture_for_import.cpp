#include "rom/exchange/load_picture_for_import.h"

#include "image/colour_reduction.h"
#include "image/load_image_file.h"

namespace {

PictureForImport loadAsInFile(const std::string& path, const ImportTarget& target, bool keepFileOrder)
{
    PictureForImport loaded;
    const ImportLimits& limits = target.limits;
    if (keepFileOrder) {
        const FileOrderLoad load = LoadImageFileKeepingColourOrder(loaded.picture, path, limits.maxColours,
                                                                   limits.maxWidth, limits.maxHeight);
        loaded.fileResult = load.fileResult;
        if (load.fileResult == ImageFileResult::Ok && !load.kept())
            loaded.reason = load.reason;
        return loaded;
    }
    loaded.fileResult = LoadImageFile(loaded.picture, path, limits.maxColours, limits.maxWidth, limits.maxHeight);
    return loaded;
}

// Reduce to the entry's colour count; a target without colours of its own (a file
// converted without a ROM) gives its colour limit instead.
int reductionColours(const ImportTarget& target)
{
    return target.palette.empty() ? target.limits.maxColours : int(target.palette.size());
}

} // namespace

PictureForImport fitPictureForImport(const RgbaImage& picture, const ImportTarget& target,
                                     const ColourChoice& choice)
{
    const bool mapped = choice.mode == ColourMode::CurrentPalette || target.paletteFixed;
    ColourReduction fitted = mapped ? mapOntoPalette(picture, target.palette, choice.dither)
                                    : reduceColours(picture, reductionColours(target), choice.dither);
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

PictureForImport loadPictureForImport(const std::string& path, const ImportTarget& target,
                                      const ColourChoice& choice)
{
    if (choice.mode == ColourMode::File)
        return loadAsInFile(path, target, choice.keepFileOrder);
    RgbaImage picture;
    const ImageFileResult read = LoadRgbaImageFile(picture, path, target.limits.maxWidth, target.limits.maxHeight);
    if (read != ImageFileResult::Ok) {
        PictureForImport refused;
        refused.fileResult = read;
        return refused;
    }
    return fitPictureForImport(picture, target, choice);
}
