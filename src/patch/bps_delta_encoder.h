#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "patch/bps_writer.h"
#include "patch/hash_chain_index.h"

// Makes a BPS patch that describes the target by what it shares with the source:
// unchanged stretches as SourceRead, stretches found elsewhere in the source (data
// that moved) as SourceCopy, repeats of earlier target bytes (runs, duplicated new
// data) as TargetCopy, and only what occurs nowhere as TargetRead. Greedy: at each
// position it takes the match that saves the most patch bytes, looked up through
// hash chains over the source and over the new target bytes. Long stretches of new
// data are searched sparsely, each match found stretched back to its true start, so
// unrelated ROMs cost little time.
class BpsDeltaEncoder {
public:
    BpsDeltaEncoder(std::span<const uint8_t> source, std::span<const uint8_t> target);
    std::vector<uint8_t> encode();

private:
    enum class Kind { SourceRead, SourceCopy, TargetCopy };
    struct Match {
        Kind kind = Kind::SourceRead;
        uint64_t from = 0;
        uint64_t length = 0;
        int64_t saving = 0; // bytes of TargetRead it saves, less its own code
    };

    static size_t stepAfterMisses(size_t misses);
    Match bestMatchAt(size_t position) const;
    size_t extendBackwards(Match& match, size_t position) const;
    void consider(Match& best, Kind kind, uint64_t from, uint64_t length) const;
    void emit(const Match& match, size_t position);
    void flushNewBytes(size_t end);

    std::span<const uint8_t> source_;
    std::span<const uint8_t> target_;
    BpsWriter writer_;
    HashChainIndex sourceIndex_;
    HashChainIndex targetIndex_;     // only target bytes that went out as TargetRead
    size_t newBytesStart_ = 0; // first target byte not yet written to the patch
    size_t sourceCopyEnd_ = 0; // target position where the last SourceCopy ended
};
