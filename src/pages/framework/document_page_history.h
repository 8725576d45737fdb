#pragma once

#include <functional>
#include <string>
#include <utility>

#include "pages/framework/history_page.h"
#include "pages/framework/page_history.h"
#include "rom/document/edit_history.h"

// One page's way into the document's single history: its edits become steps that
// remember the page's focus (the entry, the frame), and `shown` runs after that focus
// was shown again by an undo or redo, so the page that made the step comes to the
// front. Undo and redo step through every page's steps in the order they were made;
// "changed" is the page's own data set against the state the file holds.
template <typename Focus>
class DocumentPageHistory : public PageHistory {
public:
    DocumentPageHistory(EditHistory& history, HistoryPage<Focus>& page, DataSet set, std::function<void()> shown)
        : history_(history), page_(page), set_(set), shown_(std::move(shown))
    {
    }

    void begin() override { history_.begin(); }
    bool end(const std::string& label) override
    {
        return history_.end(label, [this, focus = page_.historyFocus()] {
            page_.showHistoryFocus(focus);
            shown_();
        });
    }
    void rollBack() override
    {
        history_.rollBack();
        page_.showHistoryFocus(page_.historyFocus());
    }
    bool undo() override { return history_.undo(); }
    bool redo() override { return history_.redo(); }
    bool canUndo() const override { return history_.canUndo(); }
    bool canRedo() const override { return history_.canRedo(); }
    std::string labelToUndo() const override { return history_.labelToUndo(); }
    std::string labelToRedo() const override { return history_.labelToRedo(); }
    void clear() override { history_.clear(); }
    void rebase() override { history_.rebase(); }
    void markSaved() override { history_.markSaved(set_); }
    bool atSavedState() const override { return !history_.changed(set_); }
    size_t stepCount() const override { return history_.stepCount(); }

private:
    EditHistory& history_;
    HistoryPage<Focus>& page_;
    DataSet set_;
    std::function<void()> shown_;
};
