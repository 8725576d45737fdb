#pragma once

#include <string>
#include <vector>

// Every key of the program with what it does, in the order Help > Keyboard Shortcuts,
// the user guide and the manual page list them. `keys` is written as the menus show
// it ("Ctrl+Shift+Z"), several ways to the same thing separated by ", ".
struct KeyboardShortcut {
    std::string keys;
    std::string does;
};

const std::vector<KeyboardShortcut>& keyboardShortcuts();

// The list as text, one "keys<TAB>does" line each.
std::string keyboardShortcutsText();
