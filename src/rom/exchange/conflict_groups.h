#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The files of a folder import that must agree, found in time linear in the files.
// Each file carries keys for what its entry shares with others (the entry itself, a
// stored graphic, a palette): a file whose entry lost its picture joins every taken
// file with one of its keys, and so do those files' groups. A thousand files for one
// entry make one group, not a million pairs.
class ConflictGroups {
public:
    explicit ConflictGroups(size_t itemCount);

    // A file the import took, and what its entry shares. Every taken file comes before
    // the first lost one.
    void addTaken(size_t item, const std::vector<uint64_t>& keys);
    // A file whose entry no longer shows it after the import joins the taken files that
    // share a key with it; false when no other taken file does.
    bool joinLost(size_t item, const std::vector<uint64_t>& keys);
    // The groups of two or more files, each ascending, ordered by their first file.
    std::vector<std::vector<size_t>> groups();

private:
    size_t root(size_t item);
    void join(size_t a, size_t b);

    std::vector<size_t> parent_;
    std::vector<bool> joined_;
    std::unordered_map<uint64_t, std::vector<size_t>> taken_;
    std::unordered_set<uint64_t> keysJoined_;
};
