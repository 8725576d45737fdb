#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "pages/debug_checks.h"
#include "pages/framework/history_page.h"
#include "pages/framework/page_history.h"

// A history over the snapshots a data set takes of itself: DataSet offers
// `Snapshot snapshot(const Snapshot* previous) const`, sharing what did not change
// with previous, and `void restore(const Snapshot&)`; snapshots compare with ==.
// Each state remembers the page's Focus, the entry the step was made on, and the
// label of the step that led to it.
//
// Between edits the data set must be the current state: a change made outside an
// edit would silently join the next step, or be lost by an undo. The debug check
// asserts it before every edit, undo, redo and save mark; a change that is no step
// (a save renumbering the monster slots) re-bases the current state.
template <typename DataSet, typename Focus>
class SnapshotHistory : public PageHistory {
public:
    using Snapshot = decltype(std::declval<const DataSet&>().snapshot(nullptr));
    struct State {
        Snapshot data;
        Focus focus;
        std::string label; // empty for the first state
    };

    // More steps than any user undoes in one go; the oldest fall out beyond it.
    static constexpr size_t capacity = 200;

    explicit SnapshotHistory(HistoryPage<DataSet, Focus>& page) : page_(page) {}

    void begin() override
    {
        if (states_.empty()) {
            states_.push_back(take(nullptr));
            position_ = 0;
            savedPosition_ = 0;
            return;
        }
        checkCurrent();
    }

    bool end(const std::string& label) override
    {
        State next = take(&states_[position_]);
        if (next.data == states_[position_].data)
            return false;
        next.label = label;
        states_.erase(states_.begin() + std::ptrdiff_t(position_) + 1, states_.end());
        if (savedPosition_ > position_)
            savedPosition_ = unreachable; // the saved state was a redo that is gone now
        states_.push_back(std::move(next));
        ++position_;
        if (states_.size() > capacity + 1) {
            states_.pop_front();
            --position_;
            savedPosition_ = savedPosition_ == 0 || savedPosition_ == unreachable ? unreachable : savedPosition_ - 1;
        }
        return true;
    }

    void rollBack() override
    {
        if (states_.empty())
            return;
        page_.historyData().restore(states_[position_].data);
        page_.showHistoryFocus(page_.historyFocus());
    }

    bool undo() override
    {
        if (!canUndo())
            return false;
        checkCurrent();
        const Focus focus = states_[position_].focus;
        --position_;
        page_.historyData().restore(states_[position_].data);
        page_.showHistoryFocus(focus);
        return true;
    }

    bool redo() override
    {
        if (!canRedo())
            return false;
        checkCurrent();
        ++position_;
        page_.historyData().restore(states_[position_].data);
        page_.showHistoryFocus(states_[position_].focus);
        return true;
    }

    bool canUndo() const override { return position_ > 0; }
    bool canRedo() const override { return position_ + 1 < states_.size(); }
    std::string labelToUndo() const override { return canUndo() ? states_[position_].label : std::string(); }
    std::string labelToRedo() const override { return canRedo() ? states_[position_ + 1].label : std::string(); }

    void clear() override
    {
        states_.clear();
        position_ = 0;
        savedPosition_ = 0;
    }

    void rebase() override
    {
        if (!states_.empty())
            states_[position_].data = page_.historyData().snapshot(&states_[position_].data);
    }

    void markSaved() override
    {
        if (states_.empty())
            return;
        checkCurrent();
        savedPosition_ = position_;
    }

    bool atSavedState() const override { return states_.empty() || position_ == savedPosition_; }
    size_t stepCount() const override { return states_.empty() ? 0 : states_.size() - 1; }

    // For measuring: the states kept.
    const std::deque<State>& states() const { return states_; }

private:
    static constexpr size_t unreachable = size_t(-1);

    State take(const State* previous) const
    {
        return State{page_.historyData().snapshot(previous ? &previous->data : nullptr), page_.historyFocus(), {}};
    }

    void checkCurrent() const
    {
        if (debugChecksOn())
            debugCheck(page_.historyData().snapshot(&states_[position_].data) == states_[position_].data,
                       "between edits a page's data set is its history's current state");
    }

    HistoryPage<DataSet, Focus>& page_;
    std::deque<State> states_;
    size_t position_ = 0;
    size_t savedPosition_ = 0;
};
