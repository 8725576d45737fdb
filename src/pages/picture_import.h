#pragma once

#include <functional>
#include <optional>
#include <string>

#include "image/image_file_result.h"
#include "image/indexed_image.h"
#include "pages/import_handler.h"
#include "rom/import_limits.h"

class Backdrops;
class UserInterface;

// The import dialog's behaviour for picture files, shared by the pages: the preview
// loads the file under the cursor with the page's limits and draws it over the small
// backdrop; accepting loads it again and hands it to the page, or tells the user why
// not and keeps the dialog open.
class PictureImport : public ImportHandler {
public:
    struct Rules {
        ImportLimits limits;
        // The labels under a good preview (size, colours); none when not set.
        std::function<void(const IndexedImage&, ImportPreview&)> describe;
        // Takes an accepted picture into the page.
        std::function<void(const IndexedImage&)> take;
        // A file the page takes in a form of its own (the portrait's raw pair): returns
        // whether the dialog may close, or nothing to treat the file as a picture.
        std::function<std::optional<bool>(const std::string& path)> takeSpecial;
        // When set and true, pictures keep the file's own indices and colour order;
        // a file that cannot keep them is refused with the reason, never read the
        // ordinary way behind the user's back.
        const bool* keepColourOrder = nullptr;
        // Told the path of every file the dialog accepted (picture or special).
        std::function<void(const std::string& path)> accepted;
    };

    PictureImport(Rules rules, const Backdrops& backdrops, UserInterface& ui)
        : rules_(std::move(rules)), backdrops_(backdrops), ui_(ui)
    {
    }

    ImportPreview preview(const std::string& path) override;
    bool accept(const std::string& path) override;

private:
    // Takes the file into the page; false keeps the dialog open.
    bool take(const std::string& path);
    const ImportLimits& limits() const { return rules_.limits; }
    bool keepingColourOrder() const { return rules_.keepColourOrder && *rules_.keepColourOrder; }
    // Loads with the page's limits the way the user chose; the text says why not.
    bool load(IndexedImage& picture, const std::string& path, ImageFileResult& fileResult, std::string& reason) const;

    Rules rules_;
    const Backdrops& backdrops_;
    UserInterface& ui_;
};
