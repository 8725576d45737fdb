#pragma once

// What a page's view of the document's history needs of its page: the entry an edit
// is made on, and showing that entry again after an undo or redo.
template <typename Focus>
class HistoryPage {
public:
    virtual Focus historyFocus() const = 0;
    virtual void showHistoryFocus(const Focus& focus) = 0;

protected:
    ~HistoryPage() = default;
};
