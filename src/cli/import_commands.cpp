// import, image-info and convert: bringing pictures in.
#include <iostream>

#include "cli/command_support.h"
#include "cli/picture_dump.h"
#include "image/colour_reduction.h"
#include "image/file_error.h"
#include "image/figure_mask.h"
#include "image/file_extension.h"
#include "image/import_message.h"
#include "image/load_image_file.h"
#include "image/write_image_file.h"
#include "rom/exchange/import_limits.h"
#include "rom/exchange/import_target.h"
#include "rom/exchange/load_picture_for_import.h"
#include "rom/characters/sheet_tiles.h"
#include "rom/exchange/kind_pictures.h"

namespace commands {

namespace {

// These are the limits of convert and of re-reading a refused picture. A file taken with its own
// colours may hold 16 colours at most, and any picture is read up to 4096 pixels on each side.
constexpr int convertColours = 16;
constexpr int convertSide = 4096;

// Only a playable character's palette has colours battle does not show.
constexpr const char* battleSafeUsage =
    "--battle-safe: only a playable character's whole sheet (character 0-21, not the fixed-colour 18) has colours "
    "battle does not show.";

// These are the words image-info prints after "result". The return after the switch only answers a
// value outside the enumeration.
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

// These are the words image-info prints after "order". The final return only covers a value
// outside the enumeration.
const char* orderName(ColourOrderResult order)
{
    switch (order) {
    case ColourOrderResult::Kept: return "Kept";
    case ColourOrderResult::NotPaletted: return "NotPaletted";
    case ColourOrderResult::IndexBeyondLimit: return "IndexBeyondLimit";
    }
    return "NotPaletted";
}

// "FILE: not a valid PNG picture ...": the file named, and the kind its name promised.
std::string notAPictureMessage(const std::string& file)
{
    if (!hasImageFileExtension(file))
        return file + ": not a picture this program reads (.png, .bmp, .pcx or .gif).";
    // substr(1) drops the extension's first character, the dot, and the loop upper-cases the rest,
    // so "title.png" gives "PNG".
    std::string kind = lowerCaseExtension(file).substr(1);
    for (char& c : kind)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return file + ": not a valid " + kind + " picture, as its name says (a file of another kind, such as a JPEG, is "
                  "not read whatever its name).";
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// "Image is 200x150, larger than 128x128": the picture is read again without the
// target's limit (up to the largest the tool reads) to say its own size.
std::string tooLargeMessage(const std::string& file, int maxWidth, int maxHeight)
{
    RgbaImage picture;
    const std::string limit = sizeText(maxWidth, maxHeight);
    // If even this wider read fails, the message gives only the limit, not the picture's own size.
    if (LoadRgbaImageFile(picture, file, convertSide, convertSide) != ImageFileResult::Ok)
        return "Image is larger than " + limit;
    return "Image is " + sizeText(picture.width, picture.height) + ", larger than " + limit;
}

// Why a picture file was refused, in the words the editor's previews use, naming the
// file where the words alone would not say which file was meant, and the options that
// take a picture of too many colours.
std::string loadFailureMessage(ImageFileResult result, const std::string& file, int maxWidth, int maxHeight,
                               const std::string& colourHint = {})
{
    switch (result) {
    // Callers pass only failures; Ok yields an empty message.
    case ImageFileResult::Ok: return {};
    case ImageFileResult::CannotOpen: return errorOpeningFile(file);
    case ImageFileResult::TooLarge: return tooLargeMessage(file, maxWidth, maxHeight);
    case ImageFileResult::TooManyColors:
        // Only a picture of too many colours gets the caller's hint, appended to the editor's
        // label.
        return tooManyColoursLabel + colourHint;
    case ImageFileResult::NotAnImage: break;
    }
    // NotAnImage, and anything outside the enumeration, ends here.
    return notAPictureMessage(file);
}

// The colour count and the error of a reduced or mapped picture, on stdout, the error
// as the import dialog shows it.
void printFigures(int coloursUsed, double meanSquaredError)
{
    std::cout << "colours " << coloursUsed << ", " << meanErrorText(meanSquaredError) << '\n';
}

// Loads a picture for an import into the target as the editor's import does, the
// colours as chosen (a refused colour order is reported, never replaced by another);
// prints the editor's message or the reason when refused.
bool loadForImport(IndexedImage& picture, const std::string& file, const ImportTarget& target,
                   const ColourChoice& colours)
{
    // fileResult says whether the file itself was read within the target's limits. ok() then says
    // whether the colours, as chosen, were taken.
    PictureForImport loaded = loadPictureForImport(file, target, colours);
    const ImportLimits& limits = target.limits;
    if (loaded.fileResult != ImageFileResult::Ok) {
        // The hint about --colours is given only in file mode, because reduce and current already
        // take a picture of any colour count.
        const char* hint = colours.mode != ColourMode::File
                               ? ""
                               : "; --colours reduce (fewer colours, on the game's steps) or --colours current "
                                 "(onto the entry's colours) takes it.";
        // failure prints the message. Its exit code is dropped because this function answers with
        // a bool, and the caller returns exitFailure.
        failure(loadFailureMessage(loaded.fileResult, file, limits.maxWidth, limits.maxHeight, hint));
        return false;
    }
    if (!loaded.ok()) {
        failure(loaded.reason);
        return false;
    }
    // Colour count and error are printed only when the colours were fitted, not when the file's
    // own colours were kept.
    if (loaded.fitted)
        printFigures(loaded.coloursUsed, loaded.meanSquaredError);
    // The picture is moved out only on success, so on failure the caller's picture stays as it
    // was.
    picture = std::move(loaded.picture);
    return true;
}

// The message for a picture the data set refused after the load took it.
int refusedAsTooLarge(const ImportLimits& limits)
{
    // Used when the set's takePicture or importFrame answers false although the load accepted the
    // picture. The refusal is worded as too large, with the given limits.
    return failure(importFailureMessage(ImageFileResult::TooLarge, limits.maxWidth, limits.maxHeight));
}

// A picture smaller than a fixed-size target would blank the rest of it: refused
// unless the user asked for that.
bool refusedAsTooSmall(const IndexedImage& picture, const ImportLimits& limits, const ImportOptions& options)
{
    // Nothing is refused with --pad, or when the picture leaves none of the target blank.
    if (options.pad || !limits.blanksPartOfTarget(picture.width, picture.height))
        return false;
    // Both sizes are named. For example, a 32x32 picture for a portrait is reported against the
    // portrait's full size.
    failure("The picture is " + sizeText(picture.width, picture.height) + ", smaller than the " + limits.targetName +
            " (" + sizeText(limits.fullWidth, limits.fullHeight) +
            "): the rest would become blank. Nothing was written; --pad imports it anyway.");
    return true;
}

// A sheet whose frames changed a tile they share differently cannot be stored as
// drawn: refused, naming the frames, unless --force takes the lowest frame's drawing.
bool refusedAsDisagreeing(const CharacterSpriteSet& set, int character, const IndexedImage& sheet, bool force)
{
    // Each inner list names frames that disagree, as sheetConflictMessage words them. An empty
    // result means the sheet can be stored as drawn.
    const std::vector<std::vector<int>> conflicts = set.sheetConflicts(character, sheet);
    if (conflicts.empty())
        return false;
    // --force turns the refusal into a warning on stderr and lets the import go on.
    if (force) {
        std::cerr << "Warning: " << sheetConflictMessage(conflicts) << " The lowest frame's drawing was taken.\n";
        return false;
    }
    failure(sheetConflictMessage(conflicts) + " Nothing was written; --force takes the lowest frame's drawing.");
    return true;
}

int importMonster(const RomArguments& rom, GameDocument& opened, int entryIndex, const std::string& file,
                  const ImportOptions& options)
{
    // The picture is stored through this view of the opened sets. saveSetOf then writes the
    // monster set into the ROM.
    const std::unique_ptr<KindPictures> monsters = editedKindPictures(PictureKind::Monster, setsOf(opened.sets()));
    IndexedImage picture;
    // The target carries this entry's limits and colours, and its sharing note, which is printed
    // only after a successful save.
    const ImportTarget target = monsterImportTarget(opened.sets().monsters(), entryIndex);
    if (!loadForImport(picture, file, target, options.colours))
        return exitFailure;
    // This is checked before storing, so a blank picture leaves the set untouched.
    if (!hasFigurePixel(picture))
        return failure(file + " has no figure pixel: every pixel is colour 0, which the game shows as transparent, "
                              "so the monster would vanish. Nothing was written.");
    // A false answer is reported with the monster limits, as a picture too large for the entry.
    if (!monsters->takePicture(entryIndex, picture))
        return refusedAsTooLarge(monsterImportLimits);
    const int written = saveSetOf(rom, opened, ArgumentKind::Monster);
    if (written == exitSuccess && !target.sharing.empty())
        std::cout << target.sharing << '\n';
    return written;
}

int importPortrait(const RomArguments& rom, GameDocument& opened, int index, const std::string& file,
                   const ImportOptions& options)
{
    PortraitSet& set = opened.sets().portraits();
    const std::unique_ptr<KindPictures> portraits = editedKindPictures(PictureKind::Portrait, setsOf(opened.sets()));
    // A raw tile file skips the picture load and the checks below; importRaw reads it and refuses
    // it itself.
    if (hasRawTileExtension(file)) {
        const OperationResult imported = portraits->importRaw(index, file);
        if (!imported.ok)
            return failure(imported.message);
    } else {
        IndexedImage picture;
        if (!loadForImport(picture, file, portraitImportTarget(set, index), options.colours))
            return exitFailure;
        if (refusedAsTooSmall(picture, portraitImportLimits, options))
            return exitFailure;
        if (!portraits->takePicture(index, picture))
            return refusedAsTooLarge(portraitImportLimits);
    }
    return saveSetOf(rom, opened, ArgumentKind::Portrait);
}

int importCharacter(const RomArguments& rom, GameDocument& opened, PictureKind kind, int kindIndex,
                    const std::string& file, const ImportOptions& options)
{
    CharacterSpriteSet& set = opened.sets().characters();
    const std::unique_ptr<KindPictures> characters = editedKindPictures(kind, setsOf(opened.sets()));
    // This is the set's own entry number. Set methods take index, while the kind view's importRaw
    // and takePicture take the index within the kind.
    const int index = characterEntryOf(kind, kindIndex);
    // A read-only entry is refused before any file is read.
    if (!set.editable(index))
        return failure(set.readOnlyReason(index));
    // Raw tiles go only to a whole sheet; with --frame every file goes through the picture load.
    if (options.frame < 0 && hasRawTileExtension(file)) {
        const OperationResult imported = characters->importRaw(kindIndex, file);
        if (!imported.ok)
            return failure(imported.message);
        return saveSetOf(rom, opened, ArgumentKind::Character);
    }
    // --frame picks the single-frame target, otherwise the whole-sheet target is used.
    const ImportTarget target =
        options.frame >= 0 ? characterFrameImportTarget(set, index) : characterImportTarget(set, index);
    // This is checked against the target as well as in importPicture. A kind that accepts the
    // option may still name a sheet that does not offer it, such as the fixed-colour character 18.
    if (options.colours.battleSafe && !target.battleSafeOffered)
        return badUsage(battleSafeUsage);
    const ImportLimits& limits = target.limits;
    IndexedImage picture;
    if (!loadForImport(picture, file, target, options.colours))
        return exitFailure;
    // The blank-remainder check uses the chosen target's limits, frame or sheet.
    if (refusedAsTooSmall(picture, limits, options))
        return exitFailure;
    if (options.frame >= 0) {
        // A single frame goes straight into the set, so no disagreement between frames is checked.
        if (!set.importFrame(index, options.frame, picture))
            return refusedAsTooLarge(limits);
    } else {
        // The whole sheet is checked for frames that disagree; rom.force, the same flag as for the
        // header, decides what happens.
        if (refusedAsDisagreeing(set, index, picture, rom.force))
            return exitFailure;
        characters->takePicture(kindIndex, picture);
    }
    return saveSetOf(rom, opened, ArgumentKind::Character);
}

} // namespace

int importPicture(const RomArguments& rom, const std::string& kindName, int index, const std::string& file,
                  const ImportOptions& options)
{
    const ArgumentKindInfo* kind = checkedKind(kindName, index, false);
    if (!kind)
        return exitUsage;
    // Option mistakes are reported before the ROM is opened.
    if (options.frame >= 0 && !fieldSpriteArgument(kind->kind))
        return badUsage("--frame: only a character or a sprite set has frames");
    if (options.colours.battleSafe && !fieldSpriteArgument(kind->kind))
        return badUsage(battleSafeUsage);
    // The ROM is opened for writing, since every import path below ends in a save.
    std::unique_ptr<GameDocument> opened = openRomWithData(rom, RomUse::Write, kind->kind);
    if (!opened)
        return exitFailure;
    switch (kind->kind) {
    case ArgumentKind::Monster:
    case ArgumentKind::Esper:
    // An esper index is turned into its monster-set entry; monster and entry indices pass as they
    // are.
    case ArgumentKind::Entry: return importMonster(rom, *opened, monsterEntryFor(kind->kind, index), file, options);
    case ArgumentKind::Portrait: return importPortrait(rom, *opened, index, file, options);
    case ArgumentKind::Character:
    case ArgumentKind::Sprite:
    case ArgumentKind::Vehicles:
        // pictureKindOf gives the picture kind for each of these three, which importCharacter uses
        // to find the set entry.
        return importCharacter(rom, *opened, *pictureKindOf(kind->kind), index, file, options);
    // Backdrops are not imported, so the switch falls through to a usage error.
    case ArgumentKind::Backdrop: break;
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
    // The result line is always printed. Only CannotOpen adds a message; other failures end with
    // code 1 after the result line.
    if (load.fileResult == ImageFileResult::CannotOpen)
        return failure(errorOpeningFile(file));
    if (load.fileResult != ImageFileResult::Ok)
        return exitFailure;
    std::cout << "order " << orderName(load.order) << " highest=" << load.highestIndex << '\n';
    // When the file's order cannot be kept, the order line is already out and the reason goes to
    // stderr.
    if (!load.kept())
        return failure(load.reason);
    // The picture is dumped with its own colour count.
    writeIndexedDump(std::cout, picture, picture.colorCount);
    return exitSuccess;
}

} // namespace

int imageInfo(const std::string& file, int maxColors, int maxWidth, int maxHeight, bool keepColourOrder)
{
    // The flag chooses a separate loader and a report with an extra order line.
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
    // OUT's extension chooses the written format, so a name without a known extension is refused
    // before IN is read.
    if (!hasImageFileExtension(output))
        return badUsage("OUT: '" + output + "' does not end in .png, .bmp, .pcx or .gif");
    IndexedImage picture;
    if (mode == ColourMode::Reduce) {
        RgbaImage read;
        // Reduce reads true colour with no colour limit, only the 4096 size limit, and then
        // reduces to maxColours.
        const ImageFileResult result = LoadRgbaImageFile(read, input, convertSide, convertSide);
        if (result != ImageFileResult::Ok)
            return failure(loadFailureMessage(result, input, convertSide, convertSide));
        ColourReduction reduced = reduceColours(read, maxColours, dither);
        // A failed reduction is reported as lack of memory.
        if (!reduced.ok)
            return failure("Not enough memory to reduce " + input);
        printFigures(reduced.coloursUsed, reduced.meanSquaredError);
        picture = std::move(reduced.picture);
    } else {
        // Otherwise the file's own colours are kept, 16 at most; a file with more is refused with
        // a hint about reduce.
        const ImageFileResult result = LoadImageFile(picture, input, convertColours, convertSide, convertSide);
        if (result != ImageFileResult::Ok)
            return failure(loadFailureMessage(result, input, convertSide, convertSide,
                                              "; --colours reduce takes it (--max-colours 2-16)."));
    }
    // The picture is written at its own size.
    if (!WriteImageFile(picture, output, picture.width, picture.height))
        return failure(errorWritingFile(output));
    return exitSuccess;
}

} // namespace commands
