#pragma once

#include <functional>
#include <string>

#include "rom/document/edit_history.h"
#include "rom/document/game_data.h"
#include "rom/rom_image.h"

// An open ROM as the editor and the command line edit it: the image as read (or as
// written by the last save), the data sets read from it, and the one history of
// named steps their edits make. Whether the ROM is changed is the history's word.
class GameDocument {
public:
    GameDocument() = default;
    GameDocument(RomImage image) : image_(std::move(image)) {}
    GameDocument(const GameDocument&) = delete;
    GameDocument& operator=(const GameDocument&) = delete;

    RomImage& image() { return image_; }
    const RomImage& image() const { return image_; }
    GameData& sets() { return sets_; }
    const GameData& sets() const { return sets_; }
    EditHistory& history() { return history_; }
    const EditHistory& history() const { return history_; }

    // One undo step named `label`: the change, and where it was made (shown again by
    // an undo or redo). False when the change changed nothing.
    bool edit(const std::string& label, const std::function<void()>& change, EditHistory::Place place = {})
    {
        return history_.edit(label, change, std::move(place));
    }
    bool changed() const { return history_.changed(); }
    bool changed(DataSet set) const { return history_.changed(set); }

private:
    RomImage image_;
    GameData sets_;
    EditHistory history_{sets_};
};
