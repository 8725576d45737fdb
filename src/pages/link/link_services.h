#pragma once

#include <functional>
#include <string>

class FileWatcher;
class ProgramLauncher;

// What the live link with an external pixel editor needs of the platform: the watcher
// and launcher, the user's cache folder (the work files go into its "links" folder)
// and the time of day shown after an import ("14:03:27"; the local clock when unset).
struct LinkServices {
    FileWatcher& watcher;
    ProgramLauncher& launcher;
    std::string cacheFolder;
    std::function<std::string()> timeOfDay;
};
