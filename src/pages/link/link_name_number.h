#pragma once

#include <string>

// An entry's number in a file name, padded with zeros to `digits`, so the work files
// of one kind sort in the game's order.
inline std::string linkNameNumber(int number, int digits)
{
    std::string text = std::to_string(number);
    if (int(text.size()) < digits)
        text.insert(0, size_t(digits) - text.size(), '0');
    return text;
}
