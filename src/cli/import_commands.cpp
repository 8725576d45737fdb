// import, image-info and convert: bringing pictures in.
#include <cmath>
#include <iostream>

#include "cli/command_support.h"
#include "cli/picture_dump.h"
#include "image/colour_reduction.h"
#include "image/file_error.h"
#include "image/file_extension.h"
#include "image/import_message.h"
#include "image/load_image_file.h"
#include "image/write_image_file.h"
#include "rom/import_limits.h"
#include "rom/import_targets.h"
#include "rom/load_picture_for_import.h"
#include "rom/monster_save_sequence.h"
#include "rom/save_rom_atomically.h"

namespace commands {

namespace {

constexpr int convertColours = 16;
constexpr int convertSide = 4096;

const char* resultName(ImageFileResult result)
{
    switch (result) {
    case ImageFileResult::Ok: return "Ok";
    case ImageFileResult::TooManyColors: return "TooManyColors";
    case ImageFileResult::TooLarge: return "TooLarge";
    case ImageFileResult::CannotOpen: return "CannotOpen";
    case ImageFileResult::NotAnImage: return "NotAnImage";
    }
    return "NotAnImage";
}

const char* orderName(ColourOrderResult order)
{
    switch (order) {
    case ColourOrderResult::Kept: return "Kept";
    case ColourOrderResult::NotPaletted: return "NotPaletted";
    case ColourOrderResult::IndexBeyondLimit: return "IndexBeyondLimit";
    }
    return "NotPaletted";
}

// A file that could not be opened is named with the system's reason.
std::string loadFailureMessage(ImageFileResult result, const std::string& file, const std::string& message)
{
    return result == ImageFileResult::CannotOpen ? errorOpeningFile(file) : message;
}

// The colour count and the error of a reduced or mapped picture, on stdout.
void printFigures(int coloursUsed, double meanSquaredError)
{
    std::cout << "colours " << coloursUsed << ", mean squared error " << std::round(meanSquaredError * 100) / 100
              << '\n';
}

// Loads a picture for an import into the target as the editor's import does, the
// colours as chosen (a refused colour order is reported, never replaced by another);
// prints the editor's message or the reason when refused.
bool loadForImport(IndexedImage& picture, const std::string& file, const ImportTarget& target,
                   const ColourChoice& colours)
{
    PictureForImport loaded = loadPictureForImport(file, target, colours);
    const ImportLimits& limits = target.limits;
    if (loaded.fileResult != ImageFileResult::Ok) {
        failure(loadFailureMessage(loaded.fileResult, file,
                                   importFailureMessage(loaded.fileResult, limits.maxWidth, limits.maxHeight)));
        return false;
    }
    if (!loaded.ok()) {
        failure(loaded.reason);
        return false;
    }
    if (loaded.fitted)
        printFigures(loaded.coloursUsed, loaded.meanSquaredError);
    picture = std::move(loaded.picture);
    return true;
}

// The message for a picture the data set refused after the load took it.
int refusedAsTooLarge(const ImportLimits& limits)
{
    return failure(importFailureMessage(ImageFileResult::TooLarge, limits.maxWidth, limits.maxHeight));
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// A picture smaller than a fixed-size target would blank the rest of it: refused
// unless the user asked for that.
bool refusedAsTooSmall(const IndexedImage& picture, const ImportLimits& limits, const ImportOptions& options)
{
    if (options.pad || !limits.blanksPartOfTarget(picture.width, picture.height))
        return false;
    failure("The picture is " + sizeText(picture.width, picture.height) + ", smaller than the " + limits.targetName +
            " (" + sizeText(limits.fullWidth, limits.fullHeight) +
            "): the rest would become blank. Nothing was written; --pad imports it anyway.");
    return true;
}

// The import writes the whole changed image back in one step; nothing else is
// open, so there is no one to ask about other programs' changes.
int saveImage(const std::string& romPath, const RomImage& image, const OperationResult& saved,
              const char* failureMessage)
{
    if (!saved.ok)
        return failure(saved.message);
    const OperationResult written = saveRomAtomically(romPath, image.fileBytes(), failureMessage);
    return written.ok ? exitSuccess : failure(written.message);
}

int importMonster(GameData& data, RomImage& image, const std::string& romPath, int entryIndex, const std::string& file,
                  const ImportOptions& options)
{
    MonsterGraphic& entry = data.monsters().graphic(entryIndex);
    IndexedImage picture;
    if (!loadForImport(picture, file, monsterImportTarget(entry), options.colours))
        return exitFailure;
    if (!entry.importImage(picture))
        return refusedAsTooLarge(monsterImportLimits);
    data.monsters().followSlot(entry.slotIndex);
    return saveImage(romPath, image, saveMonsterSetToRom(data.monsters(), entryIndex, image),
                     monster_messages::saveError);
}

int importPortrait(GameData& data, RomImage& image, const std::string& romPath, int index, const std::string& file,
                   const ImportOptions& options)
{
    PortraitSet& set = data.portraits();
    if (hasRawTileExtension(file)) {
        const OperationResult imported = set.importRaw(index, file);
        if (!imported.ok)
            return failure(imported.message);
    } else {
        IndexedImage picture;
        if (!loadForImport(picture, file, portraitImportTarget(set, index), options.colours))
            return exitFailure;
        if (refusedAsTooSmall(picture, portraitImportLimits, options))
            return exitFailure;
        if (!set.importImage(index, picture))
            return refusedAsTooLarge(portraitImportLimits);
    }
    return saveImage(romPath, image, set.save(image), portrait_messages::saveError);
}

int importCharacter(GameData& data, RomImage& image, const std::string& romPath, int index, const std::string& file,
                    const ImportOptions& options)
{
    if (options.frame < 0 && hasRawTileExtension(file)) {
        const OperationResult imported = data.characters().importRaw(index, file);
        if (!imported.ok)
            return failure(imported.message);
        return saveImage(romPath, image, data.characters().save(image), character_messages::saveError);
    }
    const ImportTarget target = options.frame >= 0 ? characterFrameImportTarget(data.characters(), index)
                                                   : characterImportTarget(data.characters(), index);
    const ImportLimits& limits = target.limits;
    IndexedImage picture;
    if (!loadForImport(picture, file, target, options.colours))
        return exitFailure;
    if (refusedAsTooSmall(picture, limits, options))
        return exitFailure;
    if (options.frame >= 0) {
        if (!data.characters().importFrame(index, options.frame, picture))
            return refusedAsTooLarge(limits);
    } else {
        data.characters().importImage(index, picture);
    }
    return saveImage(romPath, image, data.characters().save(image), character_messages::saveError);
}

} // namespace

int importPicture(const RomArguments& rom, const std::string& kindName, int index, const std::string& file,
                  const ImportOptions& options)
{
    const KindInfo* kind = checkedKind(kindName, index, false);
    if (!kind)
        return exitUsage;
    if (options.frame >= 0 && kind->kind != PictureKind::Character)
        return badUsage("--frame: only a character has frames");
    std::optional<RomImage> image = openRom(rom, RomUse::Write);
    if (!image)
        return exitFailure;
    GameData data(*image);
    switch (kind->kind) {
    case PictureKind::Monster:
    case PictureKind::Esper:
    case PictureKind::Entry:
        if (!data.loadMonsters())
            return failure(loadErrorMessage);
        return importMonster(data, *image, rom.romPath, monsterEntryFor(kind->kind, index), file, options);
    case PictureKind::Portrait:
        if (!data.loadPortraits())
            return failure(loadErrorMessage);
        return importPortrait(data, *image, rom.romPath, index, file, options);
    case PictureKind::Character:
        if (!data.loadCharacters())
            return failure(loadErrorMessage);
        return importCharacter(data, *image, rom.romPath, index, file, options);
    case PictureKind::Backdrop: break;
    }
    return exitUsage;
}

namespace {

// Prints the file's result, then the order line and the picture, or the reason on
// stderr.
int imageInfoKeepingColourOrder(const std::string& file, int maxColors, int maxWidth, int maxHeight)
{
    IndexedImage picture;
    const FileOrderLoad load = LoadImageFileKeepingColourOrder(picture, file, maxColors, maxWidth, maxHeight);
    std::cout << "result " << resultName(load.fileResult) << '\n';
    if (load.fileResult == ImageFileResult::CannotOpen)
        return failure(errorOpeningFile(file));
    if (load.fileResult != ImageFileResult::Ok)
        return exitFailure;
    std::cout << "order " << orderName(load.order) << " highest=" << load.highestIndex << '\n';
    if (!load.kept())
        return failure(load.reason);
    writeIndexedDump(std::cout, picture, picture.colorCount);
    return exitSuccess;
}

} // namespace

int imageInfo(const std::string& file, int maxColors, int maxWidth, int maxHeight, bool keepColourOrder)
{
    if (keepColourOrder)
        return imageInfoKeepingColourOrder(file, maxColors, maxWidth, maxHeight);
    IndexedImage picture;
    const ImageFileResult result = LoadImageFile(picture, file, maxColors, maxWidth, maxHeight);
    std::cout << "result " << resultName(result) << '\n';
    if (result == ImageFileResult::CannotOpen)
        return failure(errorOpeningFile(file));
    if (result != ImageFileResult::Ok)
        return exitFailure;
    writeIndexedDump(std::cout, picture, picture.colorCount);
    return exitSuccess;
}

int convert(const std::string& input, const std::string& output, ColourMode mode, int maxColours, bool dither)
{
    if (!hasImageFileExtension(output))
        return badUsage("OUT: '" + output + "' does not end in .png, .bmp, .pcx or .gif");
    IndexedImage picture;
    if (mode == ColourMode::Reduce) {
        RgbaImage read;
        const ImageFileResult result = LoadRgbaImageFile(read, input, convertSide, convertSide);
        if (result != ImageFileResult::Ok)
            return failure(loadFailureMessage(result, input, importFailureMessage(result, convertSide, convertSide)));
        ColourReduction reduced = reduceColours(read, maxColours, dither);
        if (!reduced.ok)
            return failure("Not enough memory to reduce " + input);
        printFigures(reduced.coloursUsed, reduced.meanSquaredError);
        picture = std::move(reduced.picture);
    } else {
        const ImageFileResult result = LoadImageFile(picture, input, convertColours, convertSide, convertSide);
        if (result != ImageFileResult::Ok)
            return failure(loadFailureMessage(result, input, importFailureMessage(result, convertSide, convertSide)));
    }
    if (WriteImageFile(picture, output, picture.width, picture.height))
        return failure(errorWritingFile(output));
    return exitSuccess;
}

} // namespace commands
