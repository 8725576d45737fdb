#pragma once

#include <string>
#include <vector>

// Typing in a list's filter box: a name matches when it holds the typed text, in any
// letter case; an empty text matches every name.
bool nameMatchesFilter(const std::string& name, const std::string& filter);

// The positions of the matching names, in list order.
std::vector<int> matchingNames(const std::vector<std::string>& names, const std::string& filter);
