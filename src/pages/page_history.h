#pragma once

#include <cstddef>
#include <deque>
#include <functional>

// Undo and redo for one page. The page's data set passes through states S0, S1, ...:
// each edit is the step from one state to the next, and each state remembers the entry
// the step was made on. States share what did not change with the state before them,
// so a step costs what it changed (a slot, a picture, a tile block) and not a copy of
// the whole set.
class PageHistory {
public:
    virtual ~PageHistory() = default;

    // Around one edit. end() returns whether the data set changed.
    virtual void begin() = 0;
    virtual bool end() = 0;
    // Each restores the state before (after) the step and has the page show the entry
    // it was made on; false when there is nothing to undo (redo).
    virtual bool undo() = 0;
    virtual bool redo() = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    // A ROM was opened: the data set is the file's, nothing to undo.
    virtual void clear() = 0;
    // The data set changed outside an edit in a way that is no step of its own (a save
    // renumbering the monster slots): what it holds now becomes the current state.
    virtual void rebase() = 0;
    // The file now holds the current state.
    virtual void markSaved() = 0;
    // Whether the current state is the one the file holds.
    virtual bool atSavedState() const = 0;
    virtual size_t stepCount() const = 0;
};

// A history over snapshots of type State whose hooks the page supplies. State needs a
// `focus` field (the entry the step was made on); capture shares with the previous
// state.
template <typename State>
class StateHistory : public PageHistory {
public:
    // More steps than any user undoes in one go; the oldest fall out beyond it.
    static constexpr size_t capacity = 200;

    struct Hooks {
        std::function<State(const State* previous, int focus)> capture;
        std::function<void(const State&)> restore;
        std::function<bool(const State&, const State&)> same;
        std::function<int()> focus;
        std::function<void(int)> show;
    };

    explicit StateHistory(Hooks hooks) : hooks_(std::move(hooks)) {}

    void begin() override
    {
        if (states_.empty()) {
            states_.push_back(hooks_.capture(nullptr, hooks_.focus()));
            position_ = 0;
            savedPosition_ = 0;
        }
    }

    bool end() override
    {
        State next = hooks_.capture(&states_[position_], hooks_.focus());
        if (hooks_.same(next, states_[position_]))
            return false;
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

    bool undo() override
    {
        if (!canUndo())
            return false;
        const int focus = states_[position_].focus;
        --position_;
        hooks_.restore(states_[position_]);
        hooks_.show(focus);
        return true;
    }

    bool redo() override
    {
        if (!canRedo())
            return false;
        ++position_;
        hooks_.restore(states_[position_]);
        hooks_.show(states_[position_].focus);
        return true;
    }

    void rebase() override
    {
        if (!states_.empty())
            states_[position_] = hooks_.capture(&states_[position_], states_[position_].focus);
    }

    bool canUndo() const override { return position_ > 0; }
    bool canRedo() const override { return position_ + 1 < states_.size(); }

    void clear() override
    {
        states_.clear();
        position_ = 0;
        savedPosition_ = 0;
    }

    void markSaved() override
    {
        if (states_.empty())
            return;
        savedPosition_ = position_;
    }

    bool atSavedState() const override { return states_.empty() || position_ == savedPosition_; }
    size_t stepCount() const override { return states_.empty() ? 0 : states_.size() - 1; }

    // For measuring: the states kept.
    const std::deque<State>& states() const { return states_; }

private:
    static constexpr size_t unreachable = size_t(-1);

    Hooks hooks_;
    std::deque<State> states_;
    size_t position_ = 0;
    size_t savedPosition_ = 0;
};
