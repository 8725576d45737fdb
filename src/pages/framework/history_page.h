#pragma once

// What a SnapshotHistory needs of its page: the data set it keeps snapshots of (asked
// for on each use, since opening a ROM replaces the sets), the entry an edit is made
// on, and showing that entry again after an undo or redo.
template <typename DataSet, typename Focus>
class HistoryPage {
public:
    virtual DataSet& historyData() = 0;
    virtual Focus historyFocus() const = 0;
    virtual void showHistoryFocus(const Focus& focus) = 0;

protected:
    ~HistoryPage() = default;
};
