#pragma once

#include <functional>
#include <string>
#include <utility>

#include "image/flip_direction.h"

// One editor page as the ROM document and the menu see it. The Monsters and Espers
// tabs share one page. A page is changed while its data set is not the state the file
// holds; the ROM document saves changed pages and then tells them they are saved.
class Tab {
public:
    virtual ~Tab() = default;

    // The Image menu's verbs on the shown entry: Clear, Export (to a file the user
    // chooses), Flip and Import (from one).
    virtual void clear() = 0;
    virtual void exportFile() = 0;
    virtual void flip(FlipDirection direction) = 0;
    virtual void importFile() = 0;
    // Once, after the first ROM of the run has loaded.
    virtual void initialize() = 0;
    // After every ROM load while the page is current.
    virtual void refresh() { invalidatePage(); }
    // Whether the page's data set differs from what the file holds.
    virtual bool isDirty() const = 0;
    // The ROM document saved the sets; the page shows what the save changed in them.
    virtual void showSaved() {}
    // A ROM was opened: its data replaced the page's, nothing is unsaved or undoable.
    virtual void romOpened() = 0;

    bool isInitialized() const { return initialized_; }

    // Whoever shows the page repaints it when asked.
    void setRepaintRequest(std::function<void()> request) { repaintRequest_ = std::move(request); }
    void invalidatePage() const
    {
        wholeRepaint_ = true;
        if (repaintRequest_)
            repaintRequest_();
    }

protected:
    void setInitialized() { initialized_ = true; }
    // A repaint of only what the page itself recorded as changed (the pixels a brush
    // touched); any invalidatePage before the render makes it whole again.
    void invalidateRecordedPart() const
    {
        if (repaintRequest_)
            repaintRequest_();
    }
    // Whether the next render must redraw everything; asking resets it.
    bool takeWholeRepaint() const { return std::exchange(wholeRepaint_, false); }

private:
    mutable bool wholeRepaint_ = true;
    bool initialized_ = false;
    std::function<void()> repaintRequest_;
};
