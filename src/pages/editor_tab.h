#pragma once

#include <array>
#include <optional>

// The editor window's four tabs, in the tab bar's order: a tab's number is its place
// in the bar and what the settings store. Monsters and Espers show one page, the
// monster page, each with its own list; which tab shows which page is Editor::pageFor.
enum class EditorTab { Monsters, Espers, Portraits, Characters };

inline constexpr std::array<EditorTab, 4> editorTabs = {EditorTab::Monsters, EditorTab::Espers, EditorTab::Portraits,
                                                        EditorTab::Characters};
// The tab bar's texts, in the same order.
inline constexpr std::array<const char*, 4> editorTabNames = {"Monsters", "Espers", "Portraits", "Characters"};

// The tab at a place in the bar (or a stored number); nothing outside the four.
inline std::optional<EditorTab> editorTabAt(int index)
{
    if (index < 0 || index >= int(editorTabs.size()))
        return std::nullopt;
    return editorTabs[size_t(index)];
}
