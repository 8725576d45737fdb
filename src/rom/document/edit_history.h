#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "rom/document/game_data.h"
#include "rom/document/game_data_snapshot.h"

// The one undo history of an open ROM. The game data passes through states S0, S1, ...:
// each edit is the step from one state to the next, named for the Edit menu
// ("Brush Stroke", "Import All") and remembering where it was made, so an undo or redo
// shows that entry again, on whichever page it is. States share what did not change
// with the state before them, so a step costs what it changed (a slot, a picture, a
// tile block) and not a copy of the sets, and an undo rebuilds only the set it changes.
//
// "Changed" is derived from the saved point: a set is changed while it differs from
// the state the file holds, so an undo back to it is no change, and a step that
// changed nothing is no step.
//
// Between edits the sets must be the current state: a change made outside an edit
// would silently join the next step, or be lost by an undo. The debug check asserts it
// before every edit, undo, redo and save mark; a change that is no step (a save
// renumbering the monster slots) re-bases the current state.
class EditHistory {
public:
    // Shows the entry a step was made on; run after an undo or redo of that step.
    using Place = std::function<void()>;
    struct State {
        GameDataSnapshot data;
        Place place;
        std::string label; // empty for the first state
    };

    // More steps than any user undoes in one go; the oldest fall out beyond it.
    static constexpr size_t capacity = 200;

    explicit EditHistory(GameData& sets) : sets_(sets) {}
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Around one edit. end() returns whether the sets changed, and so whether the edit
    // became a step named `label`, shown again by `place`.
    void begin();
    bool end(const std::string& label, Place place = {});
    // One edit: begin, the change, end.
    bool edit(const std::string& label, const std::function<void()>& change, Place place = {});
    // Instead of end(): the sets go back to the state before the edit. Nothing when
    // nothing was kept (a ROM was opened since the edit began).
    void rollBack();
    // Each restores the state before (after) the step and shows where the step was
    // made; false when there is nothing to undo (redo).
    bool undo();
    bool redo();
    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ + 1 < states_.size(); }
    // The label of the step an undo (redo) would take; empty when there is none.
    std::string labelToUndo() const;
    std::string labelToRedo() const;

    // A ROM was opened: the sets are the file's, nothing to undo.
    void clear();
    // The sets changed outside an edit in a way that is no step of its own: what they
    // hold now becomes the current state.
    void rebase();
    // The file now holds the current state of one set (of every set).
    void markSaved(DataSet set);
    void markSaved();
    // Whether a set (any set) differs from the state the file holds.
    bool changed(DataSet set) const;
    bool changed() const;
    size_t stepCount() const { return states_.empty() ? 0 : states_.size() - 1; }

    // For measuring: the states kept.
    const std::deque<State>& states() const { return states_; }

private:
    GameDataSnapshot take(const GameDataSnapshot* previous) const { return sets_.snapshot(previous); }
    void checkCurrent() const;

    GameData& sets_;
    std::deque<State> states_;
    size_t position_ = 0;
    // The sets as the file holds them, each set's part marked on its own.
    GameDataSnapshot saved_;
};
