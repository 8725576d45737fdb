#pragma once

#include <cstddef>
#include <string>

// Undo and redo as one page uses them: the steps are the document's (see EditHistory),
// each remembering the entry it was made on and its label ("Brush Stroke"); whether
// the page is changed is its own data set's word.
class PageHistory {
public:
    virtual ~PageHistory() = default;

    // Around one edit. end() returns whether the data set changed, and so whether
    // the edit became a step named `label`.
    virtual void begin() = 0;
    virtual bool end(const std::string& label) = 0;
    // Instead of end(): the data set goes back to the state before the edit, and the
    // page shows the entry it shows now again. Nothing when nothing was kept (a ROM was
    // opened since the edit began).
    virtual void rollBack() = 0;
    // Each restores the state before (after) the step and has the page show the entry
    // it was made on; false when there is nothing to undo (redo).
    virtual bool undo() = 0;
    virtual bool redo() = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    // The label of the step an undo (redo) would take; empty when there is none.
    virtual std::string labelToUndo() const = 0;
    virtual std::string labelToRedo() const = 0;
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
