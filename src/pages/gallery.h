#pragma once

#include <string>
#include <vector>

#include "image/surface.h"
#include "rom/picture_kind.h"

class Editor;
class EditorPage;

// View > Gallery: every entry of the shown page (monsters, espers, portraits or
// characters) as a thumbnail with its number and name, each drawn with its own
// palette, the current one marked. Typing filters by name; choosing one shows it on
// its page. Thumbnails are drawn from the data as it is, so an edit shows in the next.
class Gallery {
public:
    static constexpr int thumbnailSide = 64;
    // Behind colour 0, so a figure's outline shows on any palette.
    static constexpr uint32_t background = 0xFF303040u;

    explicit Gallery(Editor& editor) : editor_(editor) {}

    PictureKind tab() const;
    int itemCount() const;
    // "12 Guard": the item's number and name.
    std::string label(int item) const;
    int currentItem() const;

    void setFilter(const std::string& text) { filter_ = text; }
    const std::string& filter() const { return filter_; }
    // The items whose labels match the filter, in order.
    std::vector<int> shownItems() const;

    // Monsters and espers fitted into 64x64, portraits at 40x40, characters by their
    // standing frame at twice its size.
    Surface thumbnail(int item) const;
    // Shows the item on its page.
    void choose(int item);

private:
    // The page of the tab shown, whose list the gallery shows.
    EditorPage& page() const;

    Editor& editor_;
    std::string filter_;
};
