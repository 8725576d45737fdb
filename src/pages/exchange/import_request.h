#pragma once

#include <string>
#include <vector>

// How a page's import file dialog looks: its title and its filters, the first
// selected. A pattern lists globs separated by ';'.
struct ImportRequest {
    struct Filter {
        std::string name;
        std::string pattern;
    };

    std::string title;
    std::vector<Filter> filters;
    // The folder the dialog opens in.
    std::string startFolder;
};
