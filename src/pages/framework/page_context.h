#pragma once

#include <functional>
#include <string>

class Backdrops;
class UserInterface;
struct Settings;

// What every page works with besides its data set: the settings (grid,
// magnifications), the backdrops it draws over, the user, and the open ROM's path
// (where file dialogs start when they have no folder of their own yet).
struct PageContext {
    Settings& settings;
    Backdrops& backdrops;
    UserInterface& ui;
    std::function<std::string()> romPath;
};
