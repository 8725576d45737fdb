#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Finds earlier places of the same four bytes in a byte span: each indexed position
// is chained behind the last one whose four bytes hash alike, newest first. The
// delta encoder looks up where a stretch of the target also occurs in the source or
// earlier in the target. Positions inside a run of one byte value are left out (only
// the run's start is kept), so the long zero runs of a ROM do not make endless chains.
class HashChainIndex {
public:
    static constexpr size_t windowSize = 4;

    explicit HashChainIndex(std::span<const uint8_t> bytes);

    // Indexes every position whose window lies inside the span.
    void addAll();
    // Indexes one position (ignored when its window would leave the span).
    void add(size_t position);

    // Calls visit(position) for indexed positions whose window hashes like the four
    // bytes at `window`, newest first, at most maxVisits times or until visit returns
    // false. The positions may hold other bytes: the caller compares.
    template <typename Visit>
    void forEachCandidate(const uint8_t* window, int maxVisits, Visit visit) const
    {
        uint32_t entry = heads_[hashOf(window)];
        for (int visits = 0; entry != 0 && visits < maxVisits; ++visits) {
            const size_t position = entry - 1;
            if (!visit(position))
                return;
            entry = previous_[position];
        }
    }

private:
    uint32_t hashOf(const uint8_t* window) const;
    bool insideRun(size_t position) const;

    std::span<const uint8_t> bytes_;
    int hashBits_;
    std::vector<uint32_t> heads_;            // per hash: newest position + 1, 0 for none
    std::unique_ptr<uint32_t[]> previous_;   // per indexed position: the one before + 1
};
