/*
 * Applies an IPS patch in two passes. readRecords walks the patch with a ByteCursor, turning each
 * record into an IpsRecord, and stops at the first incomplete or out-of-range one. Only then does
 * applyChecked size the output, copy the source in and write the records over it in patch order,
 * so a later record overwrites an earlier one. Failures come back as a PatchOutcome with a status
 * and a sentence, and applyIpsPatch turns an allocation failure into an out-of-memory outcome.
 */
#include "patch/ips_apply.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "patch/byte_cursor.h"
#include "patch/ips_format.h"
#include "patch/patch_limits.h"

namespace {

// bytes points into the patch span, so a record is valid only while that patch is. length is the
// data size or the run's repeat count.
struct IpsRecord {
    uint32_t offset = 0;
    uint32_t length = 0;
    std::span<const uint8_t> bytes; // empty for a run record
    uint8_t runValue = 0;
};

std::string offsetText(uint32_t offset)
{
    // Six hex digits cover any 3-byte offset: for example, 0x1234 prints as 0x001234.
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", offset);
    return text;
}

PatchOutcome incomplete(const std::string& why)
{
    return PatchOutcome::failure(PatchStatus::Truncated, "The patch is incomplete: " + why + ".");
}

PatchOutcome damaged(const std::string& why)
{
    return PatchOutcome::failure(PatchStatus::Damaged, "The patch is damaged: " + why + ".");
}

std::string recordAt(uint32_t offset)
{
    return "the record at " + offsetText(offset);
}

// One record after its offset; false with the reason when it is not whole.
PatchOutcome readRecord(ByteCursor& cursor, IpsRecord& record)
{
    // record.offset has already been read. A size of 0 marks a run record, whose count and value
    // follow.
    uint32_t size = 0;
    if (!cursor.readBigEndian(2, size))
        return incomplete(recordAt(record.offset) + " ends inside its header");
    if (size > 0) {
        if (!cursor.readSpan(size, record.bytes))
            return incomplete(recordAt(record.offset) + " runs past the end of the patch");
        record.length = size;
        return PatchOutcome::success({});
    }
    uint32_t count = 0;
    uint32_t value = 0;
    if (!cursor.readBigEndian(2, count) || !cursor.readBigEndian(1, value))
        return incomplete(recordAt(record.offset) + " runs past the end of the patch");
    // A run of zero bytes is reported as damaged rather than incomplete, because all its bytes
    // were present.
    if (count == 0)
        return damaged(recordAt(record.offset) + " repeats a byte 0 times");
    record.length = count;
    record.runValue = uint8_t(value);
    return PatchOutcome::success({});
}

// Reads every record up to the end marker and the optional size after it.
PatchOutcome readRecords(std::span<const uint8_t> patch, std::vector<IpsRecord>& records,
                         std::optional<uint32_t>& cutSize)
{
    ByteCursor cursor(patch);
    // applyChecked has already checked the signature, so this skip cannot fail.
    cursor.skip(sizeof ips::signature);
    for (;;) {
        IpsRecord record;
        if (!cursor.readBigEndian(3, record.offset))
            return incomplete("it ends before its end marker");
        // Three bytes that read as the end marker always end the list, so no record can start at
        // that offset.
        if (record.offset == ips::endMarkerOffset)
            break;
        if (PatchOutcome read = readRecord(cursor, record); !read.ok())
            return read;
        // The sum is widened to 64 bits so it cannot wrap: for example, offset 0xFFFFF0 with 0x20
        // bytes reaches 0x1000010.
        if (uint64_t(record.offset) + record.length > ipsMaxFileSize)
            return PatchOutcome::failure(PatchStatus::OutOfBounds,
                                         "The patch is damaged: " + recordAt(record.offset) +
                                             " reaches past 16 MiB, beyond what an IPS patch can describe.");
        records.push_back(record);
    }
    // Exactly three trailing bytes are the cut size, and with remaining at 3 the read cannot fail.
    // Any other non-zero leftover is damage.
    if (cursor.remaining() == ips::truncationSize) {
        uint32_t size = 0;
        cursor.readBigEndian(3, size);
        cutSize = size;
    } else if (cursor.remaining() != 0) {
        return damaged(std::to_string(cursor.remaining()) + " unexpected bytes follow its end marker");
    }
    return PatchOutcome::success({});
}

PatchOutcome applyChecked(std::span<const uint8_t> patch, std::span<const uint8_t> source)
{
    if (!looksLikeIpsPatch(patch))
        return PatchOutcome::failure(PatchStatus::NotAPatch, "This file is not an IPS patch.");
    std::vector<IpsRecord> records;
    std::optional<uint32_t> cutSize;
    if (PatchOutcome read = readRecords(patch, records, cutSize); !read.ok())
        return read;

    // The output covers the furthest record end and is never shorter than the source.
    size_t patchedSize = source.size();
    for (const IpsRecord& record : records)
        patchedSize = std::max(patchedSize, size_t(record.offset) + record.length);
    // A cut size may shrink the patched file but never lengthen it.
    if (cutSize && *cutSize > patchedSize)
        return damaged("the size after its end marker (" + std::to_string(*cutSize) +
                       " bytes) is larger than the patched file (" + std::to_string(patchedSize) + " bytes)");

    std::vector<uint8_t> patched(source.begin(), source.end());
    // Only the added gap is zero-filled; the source bytes are kept.
    patched.resize(patchedSize, 0);
    for (const IpsRecord& record : records) {
        // Every record ends within patchedSize, so these writes stay inside the vector.
        const auto start = patched.begin() + ptrdiff_t(record.offset);
        // Only readRecord's run branch leaves bytes empty, because a data record has a size of at
        // least 1.
        if (record.bytes.empty())
            std::fill_n(start, record.length, record.runValue);
        else
            std::copy(record.bytes.begin(), record.bytes.end(), start);
    }
    // Since cutSize is no larger than patchedSize, this resize only truncates.
    if (cutSize)
        patched.resize(*cutSize);
    return PatchOutcome::success(std::move(patched));
}

} // namespace

bool looksLikeIpsPatch(std::span<const uint8_t> bytes)
{
    // The size check comes first, so std::equal never reads past a short file.
    return bytes.size() >= sizeof ips::signature && std::equal(std::begin(ips::signature), std::end(ips::signature),
                                                               bytes.begin());
}

PatchOutcome applyIpsPatch(std::span<const uint8_t> patch, std::span<const uint8_t> source)
{
    try {
        return applyChecked(patch, source);
    } catch (const std::bad_alloc&) {
        return PatchOutcome::outOfMemory("apply the patch");
    }
}
