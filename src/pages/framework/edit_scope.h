#pragma once

#include <string>

class EditorPage;

// One edit of a page in the making, named as the Edit menu shows it ("Brush Stroke").
// It opens when made and ends once: commit makes it one step of the page's history,
// carrying the label; rollBack restores the data set to what it was when the scope
// opened and makes no step. A scope destroyed while still open rolls back, so a
// change cut short leaves nothing half-done behind.
//
// A scope opened while another is open on the same page joins it: only the outermost
// one makes a step, under its own label. Rolling back a joined scope rolls back the
// whole edit at once, and the outermost scope's commit then makes no step either.
// Scopes end in the reverse order of their opening.
class EditScope {
public:
    EditScope(EditorPage& page, std::string label);
    ~EditScope();
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

    void commit();
    void rollBack();
    bool isOpen() const { return open_; }
    const std::string& label() const { return label_; }

private:
    // Marks the scope ended; false when it had ended already.
    bool close();

    EditorPage& page_;
    std::string label_;
    bool joined_ = false;
    bool open_ = true;
    // Set on the outermost scope when a joined one rolled the edit back.
    bool wholeEditRolledBack_ = false;
};
