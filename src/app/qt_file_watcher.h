#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "pages/document/file_watcher.h"

// The link's watcher: the system's file watcher on the file and its folder (a file
// renamed over the watched one drops out of the file watch; the folder still sees it
// arrive), and a single-shot timer for the pause.
class QtFileWatcher : public QObject, public FileWatcher {
    Q_OBJECT
public:
    explicit QtFileWatcher(QObject* parent = nullptr);

    void watch(const std::string& path, std::function<void()> changed) override;
    void wakeAfter(int milliseconds, std::function<void()> wake) override;
    void stop() override;

private:
    void reportChange();

    QFileSystemWatcher watcher_;
    QTimer pause_;
    QString file_;
    std::function<void()> changed_;
    std::function<void()> wake_;
};
