#pragma once

#include <functional>
#include <string>

#include "pages/document/file_watcher.h"

// A watcher driven by the test: it reports a change when told to, and the pause ends
// when the test says so. Like the system's watcher it stops watching a file that was
// replaced, until it is asked to watch it again.
class FakeFileWatcher : public FileWatcher {
public:
    // The file watched now; empty when none (nothing linked, or replaced and not yet
    // watched again).
    std::string watched;
    bool wakePending() const { return bool(wake_); }

    void watch(const std::string& path, std::function<void()> changed) override
    {
        watched = path;
        changed_ = std::move(changed);
    }
    void wakeAfter(int, std::function<void()> wake) override { wake_ = std::move(wake); }
    void stop() override
    {
        watched.clear();
        changed_ = nullptr;
        wake_ = nullptr;
    }

    // The system reports a change of the file; `replaced`: it was renamed over, so the
    // file itself is no longer watched.
    void reportChange(bool replaced = false)
    {
        if (replaced)
            watched.clear();
        if (auto changed = changed_)
            changed();
    }
    // The pause ends; false when nobody waited for it.
    bool endPause()
    {
        if (!wake_)
            return false;
        auto wake = std::move(wake_);
        wake_ = nullptr;
        wake();
        return true;
    }
    // Pauses end until nobody waits any more (a file that stays the same).
    void settle()
    {
        for (int pauses = 0; pauses < 10 && endPause(); ++pauses) {
        }
    }

private:
    std::function<void()> changed_;
    std::function<void()> wake_;
};
