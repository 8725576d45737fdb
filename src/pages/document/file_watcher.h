#pragma once

#include <functional>
#include <string>

// Tells the external link when its file may have changed, and wakes it after a pause.
// The window implements it with a file-system watcher and a timer; tests drive it by
// hand. Reports come one at a time, from the event loop, never from inside a call.
class FileWatcher {
public:
    virtual ~FileWatcher() = default;

    // Watches the file, and its folder so that a file replaced by a rename or created
    // again is seen too; changed is called on every change the system reports. Watching
    // a watched file again is harmless, and needed after a rename: a replaced file is
    // no longer watched. Replaces what was watched before.
    virtual void watch(const std::string& path, std::function<void()> changed) = 0;
    // Calls back once after the pause; a new request replaces a pending one.
    virtual void wakeAfter(int milliseconds, std::function<void()> wake) = 0;
    // Nothing is watched or pending any more.
    virtual void stop() = 0;
};
