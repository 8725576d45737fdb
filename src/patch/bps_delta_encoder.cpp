#include "patch/bps_delta_encoder.h"

#include <algorithm>

#include "patch/crc32.h"
#include "patch/match_length.h"

namespace {

// Search effort: candidates looked at per hash chain, and a match long enough that
// looking further is not worth the time.
constexpr int sourceChainVisits = 32;
constexpr int targetChainVisits = 16;
constexpr uint64_t goodEnoughLength = 4096;

// A match must save at least this much over carrying its bytes, since breaking a
// TargetRead in two costs the second part a new action code.
constexpr int64_t minimumSaving = 2;

} // namespace

BpsDeltaEncoder::BpsDeltaEncoder(std::span<const uint8_t> source, std::span<const uint8_t> target)
    : source_(source), target_(target), writer_(source.size(), target.size()), sourceIndex_(source),
      targetIndex_(target)
{
}

std::vector<uint8_t> BpsDeltaEncoder::encode()
{
    sourceIndex_.addAll();
    size_t position = 0;
    size_t misses = 0;
    while (position < target_.size()) {
        Match match = bestMatchAt(position);
        if (match.saving >= minimumSaving) {
            const size_t start = extendBackwards(match, position);
            flushNewBytes(start);
            emit(match, start);
            position = start + size_t(match.length);
            newBytesStart_ = position;
            misses = 0;
        } else {
            targetIndex_.add(position);
            position += stepAfterMisses(misses++);
        }
    }
    flushNewBytes(target_.size());
    return writer_.finish(crc32Of(source_), crc32Of(target_));
}

// New data that matches nothing is searched ever more sparsely (every position for
// the first 32 misses, then every second, and so on up to every 64th), so a ROM
// full of unrelated bytes costs a fraction of the searches. A match that starts
// between two searches is still found whole: extendBackwards takes in its start.
size_t BpsDeltaEncoder::stepAfterMisses(size_t misses)
{
    return std::min<size_t>(1 + misses / 32, 64);
}

// Lengthens a match found at position backwards over new bytes that also agree, and
// returns where it now starts.
size_t BpsDeltaEncoder::extendBackwards(Match& match, size_t position) const
{
    const std::span<const uint8_t> from = match.kind == Kind::TargetCopy ? target_ : source_;
    size_t start = position;
    while (start > newBytesStart_ && match.from > 0 && target_[start - 1] == from[match.from - 1]) {
        --start;
        --match.from;
        ++match.length;
    }
    return start;
}

BpsDeltaEncoder::Match BpsDeltaEncoder::bestMatchAt(size_t position) const
{
    Match best;
    const size_t remaining = target_.size() - position;
    const uint8_t* here = target_.data() + position;

    if (position < source_.size())
        consider(best, Kind::SourceRead, position,
                 matchLength(source_.data() + position, here, std::min(remaining, source_.size() - position)));
    // Moved data with a few bytes replaced: the source continues where the last
    // SourceCopy left off, as far on as the target has gone since.
    const uint64_t continued = writer_.sourceCopyPosition() + (position - sourceCopyEnd_);
    if (continued < source_.size() && continued != position)
        consider(best, Kind::SourceCopy, continued,
                 matchLength(source_.data() + continued, here, std::min<size_t>(remaining, source_.size() - continued)));
    if (position > 0) // a run of the byte just written
        consider(best, Kind::TargetCopy, position - 1, matchLength(here - 1, here, remaining));
    if (best.length >= goodEnoughLength || remaining < HashChainIndex::windowSize)
        return best;

    sourceIndex_.forEachCandidate(here, sourceChainVisits, [&](size_t candidate) {
        consider(best, Kind::SourceCopy, candidate,
                 matchLength(source_.data() + candidate, here, std::min(remaining, source_.size() - candidate)));
        return best.length < goodEnoughLength;
    });
    targetIndex_.forEachCandidate(here, targetChainVisits, [&](size_t candidate) {
        consider(best, Kind::TargetCopy, candidate, matchLength(target_.data() + candidate, here, remaining));
        return best.length < goodEnoughLength;
    });
    return best;
}

void BpsDeltaEncoder::consider(Match& best, Kind kind, uint64_t from, uint64_t length) const
{
    if (length < HashChainIndex::windowSize)
        return;
    int64_t cost = BpsWriter::actionSize(length);
    if (kind == Kind::SourceCopy)
        cost += BpsWriter::offsetSize(writer_.sourceCopyPosition(), from);
    else if (kind == Kind::TargetCopy)
        cost += BpsWriter::offsetSize(writer_.targetCopyPosition(), from);
    const int64_t saving = int64_t(length) - cost;
    if (saving > best.saving)
        best = Match{kind, from, length, saving};
}

void BpsDeltaEncoder::emit(const Match& match, size_t position)
{
    switch (match.kind) {
    case Kind::SourceRead: writer_.sourceRead(match.length); break;
    case Kind::SourceCopy:
        writer_.sourceCopy(match.from, match.length);
        sourceCopyEnd_ = position + size_t(match.length);
        break;
    case Kind::TargetCopy: writer_.targetCopy(match.from, match.length); break;
    }
}

void BpsDeltaEncoder::flushNewBytes(size_t end)
{
    writer_.targetRead(target_.subspan(newBytesStart_, end - newBytesStart_));
}
