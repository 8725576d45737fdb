#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "image/colour_mode.h"
#include "pages/exchange/import_options.h"
#include "pages/exchange/import_preview.h"

// The page side of the import dialog: previews the file under the cursor while the
// user browses, and imports the file the user accepts. Both are plain calls, so the
// whole import is testable without a dialog.
class ImportHandler {
public:
    virtual ~ImportHandler() = default;

    // An empty path clears the labels and leaves the picture as it was
    // (preview.picture is then empty).
    virtual ImportPreview preview(const std::string& path) = 0;
    // Loads and imports the accepted file; false (after telling the user why) keeps
    // the dialog open for another choice.
    virtual bool accept(const std::string& path) = 0;
    // The same for a picture file's bytes held in memory (the clipboard's picture),
    // `name` naming its kind as a file name would; no file is written or read. A
    // handler that takes only files refuses it.
    virtual bool acceptBytes(const std::string& /*name*/, std::span<const uint8_t> /*bytes*/) { return false; }

    // The panel's colour options and their changes; the next preview shows the
    // picture as the changed options import it. None by default.
    virtual ImportOptions options() const { return {}; }
    virtual void setColourMode(ColourMode) {}
    virtual void setDither(bool) {}
    virtual void setKeepColourOrder(bool) {}
    virtual void setBattleSafe(bool) {}
};
