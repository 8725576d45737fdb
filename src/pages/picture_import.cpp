/*
 * Runs the import dialog's picture handling for any page, driven by that page's Rules. preview and
 * take both go through load, which uses either the ordinary loader or the order-keeping loader
 * depending on the setting. The preview shows either the drawn picture with labels or the backdrop
 * with an error. take hands a good picture to rules_.take, or tells the user why not and keeps the
 * dialog open.
 */
#include "pages/picture_import.h"

#include "image/import_message.h"
#include "image/load_image_file.h"
#include "pages/user_interface.h"
#include "rom/backdrops.h"
#include "image/file_error.h"

namespace {

// The preview surface is a square of this side, and the picture is drawn into the whole square.
constexpr int previewSide = 128;

// What the preview says under a file the limits refuse.
std::string previewError(ImageFileResult result, const ImportLimits& limits)
{
    switch (result) {
    case ImageFileResult::Ok: return "";
    case ImageFileResult::TooManyColors: return "Image has over 16 colors";
    case ImageFileResult::TooLarge:
        return "Image is larger than " + std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
    case ImageFileResult::CannotOpen: return "Error opening image";
    case ImageFileResult::NotAnImage: return "Not a valid image file";
    }
    // Reached only for a value outside the listed results.
    return "Not a valid image file";
}

// The chosen file's own size and colours, and what a smaller picture does to a
// fixed-size target.
void describeFile(const IndexedImage& picture, ImportPreview& shown, const ImportLimits& limits)
{
    shown.sizeLabel = std::to_string(picture.width) + " x " + std::to_string(picture.height);
    shown.colourLabel = std::to_string(picture.colorCount) + (picture.colorCount == 1 ? " color" : " colors");
    // The note is set only when blanksPartOfTarget says part of the target would stay blank.
    // Otherwise it stays empty for the page's describe hook and the colour-order note.
    if (limits.blanksPartOfTarget(picture.width, picture.height))
        shown.note = std::string("Smaller than the ") + limits.targetName + ": the rest becomes blank.";
}

} // namespace

bool PictureImport::load(IndexedImage& picture, const std::string& path, ImageFileResult& fileResult,
                         std::string& reason) const
{
    // On the ordinary path no reason is ever given. On the order-keeping path, fileResult can be
    // Ok while kept() is false, which means the file was readable but its order could not be kept.
    if (!keepingColourOrder()) {
        fileResult = LoadImageFile(picture, path, limits().maxColours, limits().maxWidth, limits().maxHeight);
        return fileResult == ImageFileResult::Ok;
    }
    const FileOrderLoad loaded =
        LoadImageFileKeepingColourOrder(picture, path, limits().maxColours, limits().maxWidth, limits().maxHeight);
    fileResult = loaded.fileResult;
    reason = loaded.reason;
    return loaded.kept();
}

ImportPreview PictureImport::preview(const std::string& path)
{
    ImportPreview shown;
    // An empty path yields an empty preview with no surface at all.
    if (path.empty())
        return shown;
    shown.picture = Surface(previewSide, previewSide);
    IndexedImage picture;
    ImageFileResult result = ImageFileResult::Ok;
    std::string reason;
    if (load(picture, path, result, reason)) {
        picture.Draw(shown.picture, &backdrops_.smallBackdrop, previewSide, previewSide);
        describeFile(picture, shown, limits());
        if (rules_.describe)
            rules_.describe(picture, shown);
        // Appended with a space, so a size note written earlier is kept in front.
        if (keepingColourOrder())
            shown.note += (shown.note.empty() ? "" : " ") + std::string("The file's colour order is kept.");
        return shown;
    }
    // On any failure only the backdrop is shown.
    backdrops_.smallBackdrop.Draw(shown.picture, nullptr, previewSide, previewSide);
    // A file error replaces the size label. An Ok result here means the order could not be kept,
    // so the reason goes into the note with how to get past it.
    if (result != ImageFileResult::Ok)
        shown.sizeLabel = previewError(result, limits());
    else
        shown.note = reason + " Clear \"Keep the file's colour order\" to import it with new colour numbers.";
    return shown;
}

bool PictureImport::accept(const std::string& path)
{
    const bool taken = take(path);
    // The accepted hook hears only of files that were actually taken.
    if (taken && rules_.accepted)
        rules_.accepted(path);
    return taken;
}

bool PictureImport::take(const std::string& path)
{
    // A special handler runs first. Its nullopt lets the file fall through to the ordinary picture
    // load.
    if (rules_.takeSpecial) {
        if (const std::optional<bool> closes = rules_.takeSpecial(path))
            return *closes;
    }
    IndexedImage picture;
    ImageFileResult result = ImageFileResult::Ok;
    std::string reason;
    if (!load(picture, path, result, reason)) {
        // CannotOpen gets the open-error text. Other file errors get the limits message. Ok with a
        // refusal is the order-keeping reason, shown as a warning rather than an error.
        if (result == ImageFileResult::CannotOpen)
            ui_.tell(errorOpeningFile(path), MessageIcon::Error);
        else if (result != ImageFileResult::Ok)
            ui_.tell(importFailureMessage(result, limits().maxWidth, limits().maxHeight), MessageIcon::Error);
        else
            ui_.tell(reason, MessageIcon::Warning);
        return false;
    }
    rules_.take(picture);
    return true;
}
