/*
 * Filters list names by case-insensitive substring match, lowering both texts byte by byte, so
 * only single-byte letters fold.
 */
#include "pages/name_filter.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lowerCase(std::string text)
{
    // The unsigned char parameter keeps bytes above 127 from reaching std::tolower as negative
    // values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

bool nameMatchesFilter(const std::string& name, const std::string& filter)
{
    return filter.empty() || lowerCase(name).find(lowerCase(filter)) != std::string::npos;
}

std::vector<int> matchingNames(const std::vector<std::string>& names, const std::string& filter)
{
    std::vector<int> matching;
    for (size_t i = 0; i < names.size(); ++i) {
        if (nameMatchesFilter(names[i], filter))
            matching.push_back(int(i));
    }
    return matching;
}
