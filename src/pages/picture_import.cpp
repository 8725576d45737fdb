#include "pages/picture_import.h"

#include "image/import_message.h"
#include "image/load_image_file.h"
#include "pages/user_interface.h"
#include "rom/backdrops.h"

namespace {

constexpr int previewSide = 128;

} // namespace

std::array<std::string, 5> PictureImport::standardPreviewErrors(int maxWidth, int maxHeight)
{
    return {"",
            "Image has over 16 colors",
            "Image is larger than " + std::to_string(maxWidth) + "x" + std::to_string(maxHeight),
            "Error opening image",
            "Not a valid image file"};
}

ImportPreview PictureImport::preview(const std::string& path)
{
    ImportPreview shown;
    if (path.empty())
        return shown;
    shown.picture = Surface(previewSide, previewSide);
    IndexedImage picture;
    const ImageFileResult result = LoadImageFile(picture, path, rules_.maxColors, rules_.maxWidth, rules_.maxHeight);
    if (result == ImageFileResult::Ok) {
        picture.Draw(shown.picture, &backdrops_.smallBackdrop, previewSide, previewSide);
        if (rules_.describe)
            rules_.describe(picture, shown);
        return shown;
    }
    backdrops_.smallBackdrop.Draw(shown.picture, nullptr, previewSide, previewSide);
    shown.sizeLabel = rules_.previewErrors[size_t(result)];
    return shown;
}

bool PictureImport::accept(const std::string& path)
{
    if (rules_.takeSpecial) {
        if (const std::optional<bool> closes = rules_.takeSpecial(path))
            return *closes;
    }
    IndexedImage picture;
    const ImageFileResult result = LoadImageFile(picture, path, rules_.maxColors, rules_.maxWidth, rules_.maxHeight);
    if (result != ImageFileResult::Ok) {
        ui_.tell(importFailureMessage(result, rules_.maxWidth, rules_.maxHeight), MessageIcon::Error);
        return false;
    }
    rules_.take(picture);
    return true;
}
