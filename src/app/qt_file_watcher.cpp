/*
 * Watches one file for the page logic by watching both the file and its folder, and reports a
 * change in either through the callback given to watch. A single-shot timer runs one delayed call.
 * A watch on a different path first drops every earlier path, callback and pending wake.
 */
#include "app/qt_file_watcher.h"

#include <QFileInfo>

QtFileWatcher::QtFileWatcher(QObject* parent) : QObject(parent)
{
    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, [this] {
        // The callback is moved out and cleared before it runs, so it may call wakeAfter again
        // without its new wake being wiped.
        const auto wake = std::move(wake_);
        wake_ = nullptr;
        if (wake)
            wake();
    });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { reportChange(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { reportChange(); });
}

void QtFileWatcher::watch(const std::string& path, std::function<void()> changed)
{
    const QString file = QString::fromStdString(path);
    if (file != file_)
        stop();
    file_ = file;
    changed_ = std::move(changed);
    const QString folder = QFileInfo(file).absolutePath();
    if (!watcher_.directories().contains(folder))
        watcher_.addPath(folder);
    // Fails while a replaced file is away for a moment; the folder reports its return.
    if (!watcher_.files().contains(file) && QFileInfo::exists(file))
        watcher_.addPath(file);
}

void QtFileWatcher::wakeAfter(int milliseconds, std::function<void()> wake)
{
    // A second call before the timer fires replaces the earlier wake and restarts the count.
    wake_ = std::move(wake);
    pause_.start(milliseconds);
}

void QtFileWatcher::stop()
{
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    // Stopping the timer as well keeps a wake from arriving after the watch has ended.
    pause_.stop();
    file_.clear();
    changed_ = nullptr;
    wake_ = nullptr;
}

void QtFileWatcher::reportChange()
{
    // A copy is called, so the callback may call stop or watch without destroying the function
    // while it runs.
    if (const auto changed = changed_)
        changed();
}
