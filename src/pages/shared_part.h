#pragma once

#include <memory>

// A part of a history state: the previous state's when it holds the same value, so
// that unchanged parts cost nothing, else a copy of the current value.
template <typename Value>
std::shared_ptr<const Value> shareOrCopy(const Value& current, const std::shared_ptr<const Value>* previous)
{
    if (previous && *previous && **previous == current)
        return *previous;
    return std::make_shared<const Value>(current);
}
