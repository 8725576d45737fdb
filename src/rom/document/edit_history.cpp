/*
 * Keeps a deque of snapshots with a cursor on the current one. begin and end bracket an edit: end
 * snapshots the sets against the current state and appends a step only when something differs.
 * Undo and redo move the cursor, restore the sets through restoreDiffering and then run the step's
 * place. A separate saved snapshot is compared set by set to answer changed. rebase rewrites
 * matching parts of every state and of the saved point.
 */
#include "rom/document/edit_history.h"

#include "rom/debug_checks.h"

void EditHistory::begin()
{
    if (states_.empty()) {
        // The first begin records S0, with no label or place, and takes it as what the file holds.
        states_.push_back(State{take(nullptr), {}, {}});
        position_ = 0;
        saved_ = states_.front().data;
        return;
    }
    // Later begins only check, when checks are on, that nothing changed the sets outside an edit.
    checkCurrent();
}

bool EditHistory::end(const std::string& label, Place place)
{
    if (states_.empty())
        return false; // a ROM was opened while the edit ran: nothing to compare with
    // Snapshotting against the current state lets unchanged parts be shared with it.
    State next{take(&states_[position_].data), std::move(place), label};
    if (next.data == states_[position_].data)
        return false;
    // A new step drops every redo state: at position 3 of 6 states, states 4 and 5 go before the
    // push.
    states_.erase(states_.begin() + std::ptrdiff_t(position_) + 1, states_.end());
    states_.push_back(std::move(next));
    ++position_;
    // capacity + 1 states hold capacity steps. On reaching 202 states the oldest goes, and the
    // cursor moves down to stay on the same state.
    if (states_.size() > capacity + 1) {
        states_.pop_front();
        --position_;
    }
    return true;
}

bool EditHistory::edit(const std::string& label, const std::function<void()>& change, Place place)
{
    begin();
    change();
    return end(label, std::move(place));
}

void EditHistory::rollBack()
{
    if (states_.empty())
        return;
    const GameDataSnapshot& current = states_[position_].data;
    // Compares what the sets hold now with the kept current state, so only the sets the abandoned
    // edit touched are rebuilt.
    sets_.restoreDiffering(take(&current), current);
}

bool EditHistory::undo()
{
    if (!canUndo())
        return false;
    checkCurrent();
    // The place belongs to the step being undone, so it is read before the cursor leaves that
    // state.
    const Place place = states_[position_].place;
    --position_;
    sets_.restoreDiffering(states_[position_ + 1].data, states_[position_].data);
    if (place)
        place();
    return true;
}

bool EditHistory::redo()
{
    if (!canRedo())
        return false;
    checkCurrent();
    ++position_;
    sets_.restoreDiffering(states_[position_ - 1].data, states_[position_].data);
    if (states_[position_].place)
        states_[position_].place();
    return true;
}

std::string EditHistory::labelToUndo() const
{
    // A step's label is stored on the state it led to, hence the label at the cursor.
    return canUndo() ? states_[position_].label : std::string();
}

std::string EditHistory::labelToRedo() const
{
    return canRedo() ? states_[position_ + 1].label : std::string();
}

void EditHistory::clear()
{
    states_.clear();
    position_ = 0;
    saved_ = {};
}

void EditHistory::rebase()
{
    if (states_.empty())
        return;
    // This is a copy, not a reference: follow rewrites the current state's own parts, and later
    // comparisons must still see the old form.
    const GameDataSnapshot before = states_[position_].data;
    const GameDataSnapshot after = take(&before);
    // A rebase changes how a set is kept, not what it shows (the save renumbers the
    // monster slots). Every state, and the saved point, that kept a set as the current
    // state did takes the new form too: otherwise undoing a step of another set would
    // bring the old form back, and with it a set "changed" that shows what the file holds.
    const auto follow = [&](GameDataSnapshot& state) {
        if (state.monsters == before.monsters)
            state.monsters = after.monsters;
        if (state.portraits == before.portraits)
            state.portraits = after.portraits;
        if (state.characters == before.characters)
            state.characters = after.characters;
    };
    for (State& state : states_)
        follow(state.data);
    follow(saved_);
}

void EditHistory::markSaved(DataSet set)
{
    if (states_.empty())
        return;
    checkCurrent();
    // Only the chosen set's part is copied, so the other sets keep their own saved marks.
    const GameDataSnapshot& current = states_[position_].data;
    switch (set) {
    case DataSet::Monsters:
        saved_.monsters = current.monsters;
        break;
    case DataSet::Portraits:
        saved_.portraits = current.portraits;
        break;
    case DataSet::Characters:
        saved_.characters = current.characters;
        break;
    }
}

void EditHistory::markSaved()
{
    for (DataSet set : dataSets)
        markSaved(set);
}

bool EditHistory::changed(DataSet set) const
{
    if (states_.empty())
        return false;
    const GameDataSnapshot& current = states_[position_].data;
    switch (set) {
    case DataSet::Monsters:
        return !(current.monsters == saved_.monsters);
    case DataSet::Portraits:
        return !(current.portraits == saved_.portraits);
    case DataSet::Characters:
        return !(current.characters == saved_.characters);
    }
    return false;
}

bool EditHistory::changed() const
{
    for (DataSet set : dataSets)
        if (changed(set))
            return true;
    return false;
}

void EditHistory::checkCurrent() const
{
    if (debugChecksOn())
        debugCheck(take(&states_[position_].data) == states_[position_].data,
                   "between edits the data sets are their history's current state");
}
