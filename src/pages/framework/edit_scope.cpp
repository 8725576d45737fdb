#include "pages/framework/edit_scope.h"

#include "pages/framework/editor_page.h"

EditScope::EditScope(EditorPage& page, std::string label)
    : page_(page), label_(std::move(label)), joined_(page.outermostEdit_ != nullptr)
{
    if (!joined_)
        page_.beginStep(*this);
}

EditScope::~EditScope()
{
    rollBack();
}

bool EditScope::close()
{
    if (!open_)
        return false;
    open_ = false;
    return true;
}

void EditScope::commit()
{
    if (!close() || joined_)
        return; // a joined scope's changes are part of the outermost one's step
    if (wholeEditRolledBack_)
        page_.rollBackStep();
    else
        page_.commitStep(label_);
}

void EditScope::rollBack()
{
    if (!close())
        return;
    if (!joined_) {
        page_.rollBackStep();
        return;
    }
    // The edit this scope joined goes back as a whole, now and again at its end, so
    // no part of it becomes a step.
    if (EditScope* outermost = page_.outermostEdit_) {
        outermost->wholeEditRolledBack_ = true;
        page_.restoreEditStart();
    }
}
