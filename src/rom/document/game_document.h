#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rom/document/edit_history.h"
#include "rom/document/game_data.h"
#include "rom/operation_result.h"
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
    // The sets that differ from what the file holds, in the order a save writes them.
    std::vector<DataSet> changedSets() const;

    // What a save does with the sets; the caller reads the file as it is now, asks what
    // must be asked, and writes the result over the file all or nothing.
    // Writes `sets` into `target` (the file as it is now, or the image copied for
    // another file) one after another; the first refusal stops and is returned, and
    // `target` must then be dropped. A set the save renumbers (the monster slots) is
    // the current state afterwards, no step of its own.
    OperationResult writeSets(RomImage& target, const std::vector<DataSet>& sets);
    // `target` replaced the file: it is the image now, and `sets` are what it holds.
    void tookSave(RomImage target, const std::vector<DataSet>& sets);
    // What a failed save of `sets` says: the words of the first.
    static const char* saveError(const std::vector<DataSet>& sets);

private:
    RomImage image_;
    GameData sets_;
    EditHistory history_{sets_};
};
