#pragma once

#include <string>
#include <vector>

#include "pages/exchange/import_request.h"

// The fixed words of one page, filled once when the page is made and read by the verbs
// every page shares. A text that follows the shown entry is left empty here and worded
// by the page's hook instead (EditorPage::importTitle, EditorPage::clearQuestion).
struct PageTexts {
    // Import's file dialog: its title, and the page's own file types, listed after
    // the pictures.
    std::string importTitle;
    std::vector<ImportRequest::Filter> ownImportFilters;
    // Export's dialog title; with offersRawExport the dialog offers the game's raw pair
    // too, which the page writes itself.
    std::string exportTitle;
    bool offersRawExport = false;
    // Asked before Clear erases anything.
    std::string clearQuestion;
    // The title of Copy's dialogs.
    std::string copyTitle;
};
