/*
 * Groups the files of a folder import with a union-find over item numbers. Taken files are
 * recorded under each of their keys, and each lost file merges with the taken files under every
 * key it carries. Roots stay at the lowest item of a group, and lookups halve paths as they go.
 * groups() gathers only items that took part in a join.
 */
#include "rom/exchange/conflict_groups.h"

#include <algorithm>
#include <map>
#include <numeric>

ConflictGroups::ConflictGroups(size_t itemCount) : parent_(itemCount), joined_(itemCount, false)
{
    std::iota(parent_.begin(), parent_.end(), size_t(0));
}

void ConflictGroups::addTaken(size_t item, const std::vector<uint64_t>& keys)
{
    for (uint64_t key : keys) {
        std::vector<size_t>& items = taken_[key];
        // A key listed twice for one file stores that file once.
        if (items.empty() || items.back() != item)
            items.push_back(item);
    }
}

bool ConflictGroups::joinLost(size_t item, const std::vector<uint64_t>& keys)
{
    bool partnered = false;
    for (uint64_t key : keys) {
        const auto found = taken_.find(key);
        if (found == taken_.end())
            continue;
        const std::vector<size_t>& items = found->second;
        // A key held only by this very file gives it no partner.
        if (items.size() == 1 && items.front() == item)
            continue;
        partnered = true;
        // The key's files join once; later lost files join their first.
        if (keysJoined_.insert(key).second)
            for (size_t other : items)
                join(items.front(), other);
        join(item, items.front());
    }
    return partnered;
}

std::vector<std::vector<size_t>> ConflictGroups::groups()
{
    std::map<size_t, std::vector<size_t>> byFirst; // keyed by the group's lowest item
    std::unordered_map<size_t, size_t> firstOfRoot;
    for (size_t item = 0; item < parent_.size(); ++item) {
        if (!joined_[item])
            continue;
        const size_t top = root(item);
        // Items are scanned in ascending order, so the first item met for a root is the group's
        // lowest and names it.
        const auto [place, added] = firstOfRoot.try_emplace(top, item);
        byFirst[place->second].push_back(item);
    }
    std::vector<std::vector<size_t>> result;
    for (auto& [first, items] : byFirst)
        if (items.size() > 1)
            result.push_back(std::move(items));
    return result;
}

size_t ConflictGroups::root(size_t item)
{
    while (parent_[item] != item) {
        // Path halving: each visited item is pointed at its grandparent, so later lookups take
        // fewer steps.
        parent_[item] = parent_[parent_[item]];
        item = parent_[item];
    }
    return item;
}

void ConflictGroups::join(size_t a, size_t b)
{
    joined_[a] = true;
    joined_[b] = true;
    const size_t rootA = root(a);
    const size_t rootB = root(b);
    if (rootA != rootB)
        parent_[std::max(rootA, rootB)] = std::min(rootA, rootB);
}
