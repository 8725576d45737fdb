/*
 * Serves the import dialog for pictures. preview fills a 128x128 surface with labels and notes for
 * the file under the cursor, while accept and acceptBytes load a file or in-memory bytes and pass
 * the picture to the rules' take callback. The colour options are stored in the settings the rules
 * point to, so each change applies to the next preview and import; without settings no options are
 * offered. In the fitting modes, the preview reuses the last RGBA read of a file until its path,
 * size or write time changes. Refused files show the bare backdrop with a label in the preview,
 * and a message on accept.
 */
#include "pages/exchange/picture_import.h"

#include <system_error>

#include "image/file_error.h"
#include "image/import_message.h"
#include "image/load_image_file.h"
#include "pages/document/settings.h"
#include "pages/user_interface.h"
#include "rom/backgrounds/backdrops.h"
#include "rom/exchange/load_picture_for_import.h"

namespace {

constexpr int previewSide = 128;

// What the preview says under a file the limits refuse.
std::string previewError(ImageFileResult result, const ImportLimits& limits)
{
    switch (result) {
    case ImageFileResult::Ok: return "";
    case ImageFileResult::TooManyColors: return tooManyColoursLabel;
    case ImageFileResult::TooLarge:
        return "Image is larger than " + std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
    case ImageFileResult::CannotOpen: return "Error opening image";
    case ImageFileResult::NotAnImage: return "Not a valid image file";
    }
    // Reached only for a result value the switch does not list.
    return "Not a valid image file";
}

// The picture's size and colours as it will be imported, and what a smaller picture
// does to a fixed-size target.
void describeFile(const IndexedImage& picture, ImportPreview& shown, const ImportLimits& limits)
{
    shown.sizeLabel = std::to_string(picture.width) + " x " + std::to_string(picture.height);
    // Only exactly one colour is singular: 1 gives "1 color", while 0 and 2 give "0 colors" and "2
    // colors".
    shown.colourLabel = std::to_string(picture.colorCount) + (picture.colorCount == 1 ? " color" : " colors");
    if (limits.blanksPartOfTarget(picture.width, picture.height))
        shown.note = std::string("Smaller than the ") + limits.targetName + ": the rest becomes blank.";
}

void addNote(ImportPreview& shown, const std::string& sentence)
{
    // Notes are joined with one space, so the first note has no leading space.
    shown.note += (shown.note.empty() ? "" : " ") + sentence;
}

} // namespace

ColourChoice PictureImport::colourChoice() const
{
    ColourChoice choice;
    // Without settings, the choice keeps ColourChoice's defaults.
    if (rules_.settings) {
        choice.mode = rules_.settings->importColours;
        choice.dither = rules_.settings->importDither;
        choice.keepFileOrder = rules_.settings->keepColorOrder;
        choice.battleSafe = rules_.settings->importBattleSafe;
    }
    return choice;
}

ImportOptions PictureImport::options() const
{
    ImportOptions shown;
    if (!rules_.settings)
        return shown;
    const ColourChoice choice = colourChoice();
    shown.offered = true;
    shown.colours = choice.mode;
    shown.dither = choice.dither;
    // Dither is enabled only outside File mode and keep-order only in File mode, so exactly one of
    // the two boxes is enabled at a time.
    shown.ditherEnabled = choice.mode != ColourMode::File;
    shown.keepColourOrder = choice.keepFileOrder;
    shown.keepColourOrderEnabled = choice.mode == ColourMode::File;
    shown.battleSafe = choice.battleSafe;
    shown.battleSafeOffered = target().battleSafeOffered;
    // Battle-safe is enabled only when the target offers it and the mode is Reduce.
    shown.battleSafeEnabled = shown.battleSafeOffered && choice.mode == ColourMode::Reduce;
    return shown;
}

void PictureImport::setColourMode(ColourMode mode)
{
    // Each setter writes into the settings that colourChoice reads. Without settings, the change
    // is dropped.
    if (rules_.settings)
        rules_.settings->importColours = mode;
}

void PictureImport::setDither(bool dither)
{
    if (rules_.settings)
        rules_.settings->importDither = dither;
}

void PictureImport::setKeepColourOrder(bool keep)
{
    if (rules_.settings)
        rules_.settings->keepColorOrder = keep;
}

void PictureImport::setBattleSafe(bool battleSafe)
{
    if (rules_.settings)
        rules_.settings->importBattleSafe = battleSafe;
}

const PictureImport::ReadFile& PictureImport::readForPreview(const std::string& path)
{
    std::error_code sizeError;
    std::error_code timeError;
    // These calls use error codes instead of throwing, because a file being browsed may be missing
    // or unreadable.
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    const auto written = std::filesystem::last_write_time(path, timeError);
    // The cached read is reused only when both queries succeeded and the path, size and write time
    // all match, so a file rewritten at the same path is read again.
    const bool unchanged = !sizeError && !timeError && lastRead_.path == path && lastRead_.size == size &&
                           lastRead_.written == written;
    if (unchanged)
        return lastRead_;
    // The cache is reset before loading, so a failed load leaves no stale picture behind. A
    // refusal result is cached just like a success.
    lastRead_ = ReadFile();
    lastRead_.result = LoadRgbaImageFile(lastRead_.picture, path, limits().maxWidth, limits().maxHeight);
    // A file whose size or time cannot be read is read again next time.
    if (!sizeError && !timeError) {
        lastRead_.path = path;
        lastRead_.size = size;
        lastRead_.written = written;
    }
    return lastRead_;
}

PictureForImport PictureImport::previewPicture(const std::string& path)
{
    const ColourChoice choice = colourChoice();
    // File mode loads the file anew each time. The fitting modes refit the cached read, so
    // changing dither or mode does not reread the file.
    if (choice.mode == ColourMode::File)
        return loadPictureForImport(path, target(), choice);
    const ReadFile& read = readForPreview(path);
    // A refused read returns only its file result, which showRefusal turns into the label.
    if (read.result != ImageFileResult::Ok) {
        PictureForImport refused;
        refused.fileResult = read.result;
        return refused;
    }
    return fitPictureForImport(read.picture, target(), choice);
}

void PictureImport::describe(const PictureForImport& loaded, ImportPreview& shown) const
{
    describeFile(loaded.picture, shown, limits());
    // For a fitted picture, the colour label counts the colours it actually uses, replacing the
    // file's count, and figures gives the mean error.
    if (loaded.fitted) {
        shown.colourLabel = std::to_string(loaded.coloursUsed) + (loaded.coloursUsed == 1 ? " color" : " colors") +
                            " used";
        shown.figures = meanErrorText(loaded.meanSquaredError);
    }
    // The page's own describe hook runs after the general labels, so it can overwrite them, and
    // before the notes added below.
    if (rules_.describe)
        rules_.describe(loaded.picture, shown);
    if (!target().sharing.empty())
        addNote(shown, target().sharing);
    const ColourChoice choice = colourChoice();
    // Only the first matching hint is added: file order kept, then a fixed palette under Reduce,
    // then battle-safe under Reduce when the target offers it.
    if (choice.mode == ColourMode::File && choice.keepFileOrder)
        addNote(shown, "The file's colour order is kept.");
    else if (choice.mode == ColourMode::Reduce && target().paletteFixed)
        addNote(shown, "These colours are fixed: the picture takes the nearest of them.");
    else if (choice.mode == ColourMode::Reduce && choice.battleSafe && target().battleSafeOffered)
        addNote(shown, "Battle-safe: colours 12-15, which battle does not show, stay as they are.");
}

void PictureImport::showRefusal(const PictureForImport& loaded, ImportPreview& shown) const
{
    // A null picture argument draws the bare backdrop.
    backdrops_.smallBackdrop.Draw(shown.picture, nullptr, previewSide, previewSide);
    // An Ok file result that is still not ok() means the file was read but refused for
    // loaded.reason; the note suggests clearing the keep-order box.
    if (loaded.fileResult == ImageFileResult::Ok) {
        shown.note = loaded.reason + " Clear \"Keep the file's colour order\" to import it with new colour numbers.";
        return;
    }
    shown.sizeLabel = previewError(loaded.fileResult, limits());
    // The hint to switch modes is given only with settings, since without them the panel shows no
    // modes.
    if (loaded.fileResult == ImageFileResult::TooManyColors && rules_.settings)
        shown.note = "Choose \"Reduce to the entry's colours\" or \"Use the current palette\" to import it.";
}

ImportPreview PictureImport::preview(const std::string& path)
{
    ImportPreview shown;
    if (path.empty())
        return shown;
    // The surface is created before loading, so a refusal also has something to draw on.
    shown.picture = Surface(previewSide, previewSide);
    const PictureForImport loaded = previewPicture(path);
    if (!loaded.ok()) {
        showRefusal(loaded, shown);
        return shown;
    }
    loaded.picture.Draw(shown.picture, &backdrops_.smallBackdrop, previewSide, previewSide);
    describe(loaded, shown);
    return shown;
}

bool PictureImport::accept(const std::string& path)
{
    // rules_.accepted runs only after a successful take, and receives the accepted path.
    const bool taken = take(path);
    if (taken && rules_.accepted)
        rules_.accepted(path);
    return taken;
}

bool PictureImport::take(const std::string& path)
{
    if (rules_.takeSpecial) {
        // takeSpecial may claim the path: a value is the final answer, and nullopt passes the path
        // on to the picture loader.
        if (const std::optional<bool> closes = rules_.takeSpecial(path))
            return *closes;
    }
    return takeLoaded(loadPictureForImport(path, target(), colourChoice()), errorOpeningFile(path));
}

bool PictureImport::acceptBytes(const std::string& name, std::span<const uint8_t> bytes)
{
    return takeLoaded(loadPictureForImport(name, bytes, target(), colourChoice()), "The picture could not be read.");
}

bool PictureImport::takeLoaded(const PictureForImport& loaded, const std::string& unreadable)
{
    // CannotOpen gets the caller's own message, since only the caller knows whether a path or
    // clipboard bytes were read.
    if (loaded.fileResult == ImageFileResult::CannotOpen) {
        ui_.tell(unreadable, MessageIcon::Error);
        return false;
    }
    if (loaded.fileResult != ImageFileResult::Ok) {
        // Other file refusals use either the short preview label or the fuller import message, as
        // refusalsAsLabels selects.
        ui_.tell(rules_.refusalsAsLabels ? previewError(loaded.fileResult, limits())
                                         : importFailureMessage(loaded.fileResult, limits().maxWidth, limits().maxHeight),
                 MessageIcon::Error);
        return false;
    }
    // A picture that loaded but was refused only warns, giving its reason.
    if (!loaded.ok()) {
        ui_.tell(loaded.reason, MessageIcon::Warning);
        return false;
    }
    // Only a picture that passed all three checks reaches rules_.take; every refusal returns
    // false, which keeps the dialog open.
    rules_.take(loaded.picture);
    return true;
}
