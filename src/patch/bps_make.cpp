/*
 * Builds the two kinds of BPS patch. The delta patch is handed whole to BpsDeltaEncoder. The
 * linear patch walks the target once, comparing each position with the same source position. It
 * writes alternating TargetRead and SourceRead actions through a BpsWriter, then appends the
 * checksums.
 */
#include "patch/bps_make.h"

#include <algorithm>

#include "patch/bps_delta_encoder.h"
#include "patch/bps_writer.h"
#include "patch/crc32.h"
#include "patch/match_length.h"

namespace {

// An unchanged stretch shorter than this stays inside the surrounding TargetRead:
// splitting it off would cost two action codes.
constexpr size_t shortestLinearSourceRead = 3;

// Gives the length of agreement from position onward, bounded by the shorter span. It is 0 once
// position passes the source's end, so target bytes beyond the source always go out as TargetRead.
size_t unchangedLength(std::span<const uint8_t> source, std::span<const uint8_t> target, size_t position)
{
    if (position >= source.size())
        return 0;
    const size_t limit = std::min(source.size(), target.size()) - position;
    return matchLength(source.data() + position, target.data() + position, limit);
}

} // namespace

std::vector<uint8_t> makeBpsPatch(std::span<const uint8_t> source, std::span<const uint8_t> target)
{
    return BpsDeltaEncoder(source, target).encode();
}

std::vector<uint8_t> makeLinearBpsPatch(std::span<const uint8_t> source, std::span<const uint8_t> target)
{
    BpsWriter writer(source.size(), target.size());
    size_t newBytesStart = 0;
    size_t position = 0;
    while (position < target.size()) {
        const size_t unchanged = unchangedLength(source, target, position);
        // The new bytes gathered since newBytesStart go out first as one TargetRead, which writes
        // nothing if there are none. A 1- or 2-byte stretch that ends the target is still split
        // off: for example, target size 12, position 10 and unchanged 2 gives SourceRead(2).
        if (unchanged >= shortestLinearSourceRead || (unchanged > 0 && position + unchanged == target.size())) {
            writer.targetRead(target.subspan(newBytesStart, position - newBytesStart));
            writer.sourceRead(unchanged);
            position += unchanged;
            newBytesStart = position;
        } else {
            // A short agreeing stretch is stepped over whole, so it stays inside the pending
            // TargetRead. A mismatch advances one byte.
            position += std::max<size_t>(unchanged, 1);
        }
    }
    writer.targetRead(target.subspan(newBytesStart, position - newBytesStart));
    return writer.finish(crc32Of(source), crc32Of(target));
}
