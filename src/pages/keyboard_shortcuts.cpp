/*
 * Holds the program's single list of keys and what each does, built once and handed out by
 * reference; the text form is made from that same list, so both read alike and in the same order.
 */
#include "pages/keyboard_shortcuts.h"

const std::vector<KeyboardShortcut>& keyboardShortcuts()
{
    // A function-local static is built on the first call only, so every caller shares one vector
    // and the returned reference stays valid for the program's life.
    static const std::vector<KeyboardShortcut> shortcuts = {
        {"Ctrl+O", "Open a ROM"},
        {"Ctrl+S", "Save the ROM"},
        {"Ctrl+Shift+S", "Save the ROM as another file"},
        {"Ctrl+X", "Exit"},
        {"Ctrl+Z", "Undo"},
        {"Ctrl+Y, Ctrl+Shift+Z", "Redo"},
        {"Ctrl+C", "Copy the picture to the clipboard"},
        {"Ctrl+V", "Paste a picture from the clipboard into the shown entry"},
        {"Ctrl+E", "Edit the picture in the external program"},
        {"Ctrl+G", "Show the gallery"},
        {"B", "Brush"},
        {"E", "Eraser"},
        {"I", "Colour picker"},
        {"Alt (held)", "Colour picker until Alt is released"},
        {"Shift+G", "Hide or show the grid"},
        {"Ctrl++, Ctrl+=", "Zoom in (about the view's centre)"},
        {"Ctrl+-", "Zoom out"},
        {"Ctrl+0", "Fit the whole picture in the view"},
        {"Ctrl+1", "Magnification x1"},
        {"Ctrl+mouse wheel", "Zoom in or out about the pixel under the pointer"},
        {"Mouse wheel, Shift+mouse wheel", "Scroll up and down, left and right"},
        {"Space+drag, middle button drag", "Move the picture in the view"},
        {"F1", "This list of keys"},
    };
    return shortcuts;
}

std::string keyboardShortcutsText()
{
    std::string text;
    for (const KeyboardShortcut& shortcut : keyboardShortcuts())
        text += shortcut.keys + "\t" + shortcut.does + "\n";
    return text;
}
