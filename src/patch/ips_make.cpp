#include "patch/ips_make.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "patch/ips_format.h"
#include "patch/match_length.h"
#include "patch/patch_limits.h"

namespace {

// Writes the records of a patch in target order.
class IpsRecordWriter {
public:
    explicit IpsRecordWriter(std::span<const uint8_t> target) : target_(target)
    {
        bytes_.assign(std::begin(ips::signature), std::end(ips::signature));
    }

    // Records holding target[start, end) as they are.
    void plain(size_t start, size_t end)
    {
        while (start < end) {
            if (start == ips::endMarkerOffset)
                --start; // rewrites one byte with the value it gets anyway
            const size_t size = std::min(end - start, ips::maxRecordSize);
            putHeader(start, size);
            bytes_.insert(bytes_.end(), target_.begin() + ptrdiff_t(start), target_.begin() + ptrdiff_t(start + size));
            start += size;
        }
    }

    // Run records for target[start, end), which holds one value.
    void run(size_t start, size_t end)
    {
        while (start < end) {
            if (start == ips::endMarkerOffset) {
                // A run record cannot start a byte early (that byte may differ): carry
                // the forbidden start in a plain record beginning just before it.
                plain(start, start + 1);
                ++start;
                continue;
            }
            const size_t count = std::min(end - start, ips::maxRecordSize);
            putHeader(start, 0);
            putBigEndian(count, 2);
            bytes_.push_back(target_[start]);
            start += count;
        }
    }

    std::vector<uint8_t> finish(std::optional<size_t> truncatedSize)
    {
        bytes_.insert(bytes_.end(), std::begin(ips::endMarker), std::end(ips::endMarker));
        if (truncatedSize)
            putBigEndian(*truncatedSize, 3);
        return std::move(bytes_);
    }

private:
    void putHeader(size_t offset, size_t size)
    {
        putBigEndian(offset, 3);
        putBigEndian(size, 2);
    }

    void putBigEndian(size_t value, int byteCount)
    {
        for (int shift = 8 * (byteCount - 1); shift >= 0; shift -= 8)
            bytes_.push_back(uint8_t(value >> shift));
    }

    std::span<const uint8_t> target_;
    std::vector<uint8_t> bytes_;
};

class IpsEncoder {
public:
    IpsEncoder(std::span<const uint8_t> source, std::span<const uint8_t> target)
        : source_(source), target_(target), records_(target)
    {
    }

    std::vector<uint8_t> encode()
    {
        size_t position = nextChange(0);
        while (position < target_.size()) {
            const size_t end = changedStretchEnd(position);
            writeStretch(position, end);
            position = nextChange(end);
        }
        if (target_.size() < source_.size())
            return records_.finish(target_.size());
        return records_.finish(std::nullopt);
    }

private:
    // Folding in an unchanged gap shorter than a record header costs less than
    // starting a new record after it.
    static constexpr size_t longestFoldedGap = ips::recordHeaderSize - 1;

    size_t unchangedFrom(size_t position) const
    {
        if (position >= source_.size())
            return 0; // bytes past the source's end must all be written
        const size_t limit = std::min(source_.size(), target_.size()) - position;
        return matchLength(source_.data() + position, target_.data() + position, limit);
    }

    size_t nextChange(size_t position) const { return position + unchangedFrom(position); }

    size_t changedFrom(size_t position) const
    {
        size_t end = position;
        while (end < target_.size() && unchangedFrom(end) == 0)
            ++end;
        return end;
    }

    // The end of the changed stretch at position, taking in short unchanged gaps.
    size_t changedStretchEnd(size_t position) const
    {
        size_t end = changedFrom(position);
        for (;;) {
            const size_t gap = unchangedFrom(end);
            if (gap == 0 || gap > longestFoldedGap || end + gap >= target_.size())
                return end;
            end = changedFrom(end + gap);
        }
    }

    size_t runLength(size_t position, size_t end) const
    {
        size_t length = 1;
        while (position + length < end && target_[position + length] == target_[position])
            ++length;
        return length;
    }

    // Whether a run record pays for itself: it costs its 8 bytes, and one in the
    // middle of a stretch also the header of the plain record after it.
    static bool runPays(size_t length, bool atStretchStart, bool atStretchEnd)
    {
        size_t cost = ips::runRecordSize;
        if (atStretchStart && atStretchEnd)
            return length + ips::recordHeaderSize > cost;
        if (!atStretchStart && !atStretchEnd)
            cost += ips::recordHeaderSize;
        return length > cost;
    }

    void writeStretch(size_t start, size_t end)
    {
        size_t plainStart = start;
        size_t position = start;
        while (position < end) {
            const size_t length = runLength(position, end);
            if (runPays(length, position == plainStart, position + length == end)) {
                records_.plain(plainStart, position);
                records_.run(position, position + length);
                plainStart = position + length;
            }
            position += length;
        }
        records_.plain(plainStart, end);
    }

    std::span<const uint8_t> source_;
    std::span<const uint8_t> target_;
    IpsRecordWriter records_;
};

} // namespace

PatchOutcome makeIpsPatch(std::span<const uint8_t> source, std::span<const uint8_t> target)
{
    const bool cutsTheFile = target.size() < source.size();
    if (target.size() > ipsMaxFileSize || (cutsTheFile && target.size() > 0xFFFFFF))
        return PatchOutcome::failure(PatchStatus::TooLarge,
                                     "An IPS patch cannot describe a ROM of more than 16 MiB; the modified ROM has " +
                                         std::to_string(target.size()) + " bytes. Choose BPS instead.");
    try {
        return PatchOutcome::success(IpsEncoder(source, target).encode());
    } catch (const std::bad_alloc&) {
        return PatchOutcome::outOfMemory("make the patch");
    }
}
