#pragma once

class Backdrops;
class UserInterface;
struct Settings;

// What every page works with besides its data set: the settings (grid,
// magnifications), the backdrops it draws over, and the user.
struct PageContext {
    Settings& settings;
    Backdrops& backdrops;
    UserInterface& ui;
};
