#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "image/colour_choice.h"
#include "image/image_file_result.h"
#include "image/indexed_image.h"
#include "image/picture_for_import.h"
#include "image/rgba_image.h"
#include "pages/exchange/import_handler.h"
#include "rom/exchange/import_target.h"

class Backdrops;
class UserInterface;
struct Settings;

// The import dialog's behaviour for picture files, shared by the pages: the preview
// reads the file under the cursor for the page's entry and draws the picture as it
// would be imported over the small backdrop; accepting reads it again and hands it to
// the page, or tells the user why not and keeps the dialog open. The colour options
// (as in the file, reduced, on the current palette; dither; the file's colour order;
// battle-safe) are the user's settings.
class PictureImport : public ImportHandler {
public:
    struct Rules {
        // The entry's limits and its colours now.
        ImportTarget target;
        // The labels under a good preview (size, colours); none when not set.
        std::function<void(const IndexedImage&, ImportPreview&)> describe;
        // Takes an accepted picture into the page.
        std::function<void(const IndexedImage&)> take;
        // A file the page takes in a form of its own (the portrait's raw pair): returns
        // whether the dialog may close, or nothing to treat the file as a picture.
        std::function<std::optional<bool>(const std::string& path)> takeSpecial;
        // The settings whose colour options the panel shows and changes; none: the
        // file's colours as they are, no options.
        Settings* settings = nullptr;
        // Told the path of every file the dialog accepted (picture or special).
        std::function<void(const std::string& path)> accepted;
        // A refused picture is told in the words of the preview's label ("Image has
        // over 16 colors"), for a status line rather than a message box.
        bool refusalsAsLabels = false;
    };

    PictureImport(Rules rules, const Backdrops& backdrops, UserInterface& ui)
        : rules_(std::move(rules)), backdrops_(backdrops), ui_(ui)
    {
    }

    ImportPreview preview(const std::string& path) override;
    bool accept(const std::string& path) override;
    bool acceptBytes(const std::string& name, std::span<const uint8_t> bytes) override;

    ImportOptions options() const override;
    void setColourMode(ColourMode mode) override;
    void setDither(bool dither) override;
    void setKeepColourOrder(bool keep) override;
    void setBattleSafe(bool battleSafe) override;

private:
    // A file read with all its colours for the preview, kept while the file stays as
    // it was, so a change of mode or Dither fits it again without reading it.
    struct ReadFile {
        std::string path;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        ImageFileResult result = ImageFileResult::Ok;
        RgbaImage picture;
    };

    // Takes the file into the page; false keeps the dialog open.
    bool take(const std::string& path);
    // Tells why a loaded picture cannot be taken, or takes it.
    bool takeLoaded(const PictureForImport& loaded, const std::string& unreadable);
    const ImportTarget& target() const { return rules_.target; }
    const ImportLimits& limits() const { return rules_.target.limits; }
    ColourChoice colourChoice() const;
    PictureForImport previewPicture(const std::string& path);
    const ReadFile& readForPreview(const std::string& path);
    void describe(const PictureForImport& loaded, ImportPreview& shown) const;
    void showRefusal(const PictureForImport& loaded, ImportPreview& shown) const;

    Rules rules_;
    const Backdrops& backdrops_;
    UserInterface& ui_;
    ReadFile lastRead_;
};
