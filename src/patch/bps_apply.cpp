/*
 * Applies a BPS patch in checked stages: readHeader checks the signature, the length and the
 * patch's own CRC and leaves a cursor on the actions, checkSource compares the source's size and
 * CRC, and runActions fills a zero-filled target buffer, which applyChecked returns only once its
 * CRC matches. The first failing stage ends the run with its PatchOutcome and no bytes.
 * applyBpsPatch turns an allocation failure into an out-of-memory outcome.
 */
#include "patch/bps_apply.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "patch/byte_cursor.h"
#include "patch/crc32.h"
#include "patch/patch_limits.h"

namespace {

constexpr size_t signatureSize = 4;
// Layout: source CRC at offset 0, target CRC at 4, the patch's CRC at 8, each little-endian.
constexpr size_t footerSize = 12; // source, target and patch CRC-32

struct BpsHeader {
    uint64_t sourceSize = 0;
    uint64_t targetSize = 0;
    uint32_t sourceCrc = 0;
    uint32_t targetCrc = 0;
};

uint32_t littleEndian32(std::span<const uint8_t> bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

std::string hex32(uint32_t value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

PatchOutcome damaged(const std::string& why)
{
    return PatchOutcome::failure(PatchStatus::Damaged, "The patch is damaged: " + why + ".");
}

PatchOutcome outOfBounds(const std::string& why)
{
    return PatchOutcome::failure(PatchStatus::OutOfBounds, "The patch is damaged: " + why + ".");
}

// Signature, the patch's own CRC, sizes and metadata; the cursor is left on the first
// action and limited to the actions.
PatchOutcome readHeader(std::span<const uint8_t> patch, BpsHeader& header, ByteCursor& actions)
{
    if (!looksLikeBpsPatch(patch))
        return PatchOutcome::failure(PatchStatus::NotAPatch, "This file is not a BPS patch.");
    // The shortest possible patch: the signature, three numbers of at least one byte each (source
    // size, target size, metadata size) and the footer, 19 bytes in all.
    if (patch.size() < signatureSize + 3 + footerSize)
        return PatchOutcome::failure(PatchStatus::Truncated,
                                     "The patch is incomplete: it ends before its header and checksums.");
    const std::span<const uint8_t> footer = patch.last(footerSize);
    // The patch's CRC covers every byte but its own last four, so the source and target CRCs in
    // the footer are protected too.
    if (crc32Of(patch.first(patch.size() - 4)) != littleEndian32(footer.subspan(8)))
        return PatchOutcome::failure(PatchStatus::Damaged,
                                     "The patch is damaged or incomplete: its own checksum does not match.");
    header.sourceCrc = littleEndian32(footer);
    header.targetCrc = littleEndian32(footer.subspan(4));

    // The cursor stops before the footer, so a size or metadata length that runs into the
    // checksums fails here instead of being read from them.
    ByteCursor cursor(patch.first(patch.size() - footerSize));
    uint64_t metadataSize = 0;
    if (!cursor.skip(signatureSize) || !cursor.readNumber(header.sourceSize) ||
        !cursor.readNumber(header.targetSize) || !cursor.readNumber(metadataSize) || !cursor.skip(metadataSize))
        return damaged("its header runs into the checksums");
    // The metadata is skipped unread; the actions begin right after it.
    actions = cursor;
    return PatchOutcome::success({});
}

PatchOutcome checkSource(const BpsHeader& header, std::span<const uint8_t> source)
{
    // Computed even when the size already differs, so the message can give both CRCs.
    const uint32_t sourceCrc = crc32Of(source);
    if (source.size() == header.sourceSize && sourceCrc == header.sourceCrc)
        return PatchOutcome::success({});
    return PatchOutcome::failure(
        PatchStatus::WrongSource,
        "This patch is for a different ROM: it expects " + std::to_string(header.sourceSize) +
            " bytes with CRC-32 " + hex32(header.sourceCrc) + ", and this ROM has " + std::to_string(source.size()) +
            " bytes with CRC-32 " + hex32(sourceCrc) + ".");
}

// Moves a relative offset by a coded change (distance, sign in bit 0); false when it
// would go below 0 or beyond `limit`.
bool moveOffset(uint64_t& offset, uint64_t change, uint64_t limit)
{
    // Example: change 7 is distance 3 with bit 0 set, moving back 3, which fails from offset 2;
    // change 10 moves forward 5.
    const uint64_t distance = change >> 1;
    if (change & 1) {
        if (distance > offset)
            return false;
        offset -= distance;
    } else {
        // Written as limit - offset so no sum can overflow; offset never exceeds limit, since each
        // copy checks its end.
        if (distance > limit - offset)
            return false;
        offset += distance;
    }
    return true;
}

// Runs every action into target (already sized to the target size).
PatchOutcome runActions(ByteCursor& actions, std::span<const uint8_t> source, std::vector<uint8_t>& target)
{
    const uint64_t targetSize = target.size();
    uint64_t output = 0;
    uint64_t sourceRelative = 0;
    uint64_t targetRelative = 0;
    while (actions.remaining() > 0) {
        uint64_t code = 0;
        if (!actions.readNumber(code))
            return damaged("it ends inside an action");
        // The low two bits pick the action and the rest is the length less one: code 9 is a
        // TargetRead of 3 bytes.
        const uint64_t length = (code >> 2) + 1;
        const auto where = [output] { return " at target position " + std::to_string(output); };
        // This one check bounds every action's write into the target, so no case below needs its
        // own.
        if (length > targetSize - output)
            return outOfBounds("an action" + where() + " writes past the end of the ROM it makes (" +
                               std::to_string(targetSize) + " bytes)");
        switch (code & 3) {
        case 0: // SourceRead
            // A SourceRead takes the source bytes at the same position it writes to.
            if (output + length > source.size())
                return outOfBounds("an action" + where() + " reads past the end of the original ROM");
            std::copy_n(source.begin() + ptrdiff_t(output), length, target.begin() + ptrdiff_t(output));
            break;
        case 1: { // TargetRead
            std::span<const uint8_t> bytes;
            if (!actions.readSpan(length, bytes))
                return damaged("it ends inside an action");
            std::copy(bytes.begin(), bytes.end(), target.begin() + ptrdiff_t(output));
            break;
        }
        case 2: { // SourceCopy
            uint64_t change = 0;
            if (!actions.readNumber(change))
                return damaged("it ends inside an action");
            // After the move the whole length must fit in the source from the new offset.
            if (!moveOffset(sourceRelative, change, source.size()) || length > source.size() - sourceRelative)
                return outOfBounds("a copy" + where() + " reads outside the original ROM");
            std::copy_n(source.begin() + ptrdiff_t(sourceRelative), length, target.begin() + ptrdiff_t(output));
            sourceRelative += length;
            break;
        }
        case 3: { // TargetCopy, byte by byte: it may repeat what it has just written
            uint64_t change = 0;
            if (!actions.readNumber(change))
                return damaged("it ends inside an action");
            // The copy must start before the output position; it may overlap it, so starting at
            // output - 1 with length 4 repeats one byte four times.
            if (!moveOffset(targetRelative, change, targetSize) || targetRelative >= output)
                return outOfBounds("a copy" + where() + " reads the new ROM where it is not written yet");
            for (uint64_t i = 0; i < length; ++i)
                target[output + i] = target[targetRelative + i];
            targetRelative += length;
            break;
        }
        }
        output += length;
    }
    // Too many bytes cannot occur (the length check stops them), so only a shortfall is left to
    // report.
    if (output != targetSize)
        return damaged("its actions make " + std::to_string(output) + " of the " + std::to_string(targetSize) +
                       " bytes of the new ROM");
    return PatchOutcome::success({});
}

PatchOutcome applyChecked(std::span<const uint8_t> patch, std::span<const uint8_t> source)
{
    BpsHeader header;
    ByteCursor actions(patch);
    if (PatchOutcome read = readHeader(patch, header, actions); !read.ok())
        return read;
    if (PatchOutcome matches = checkSource(header, source); !matches.ok())
        return matches;
    // Checked before the buffer is allocated, so a damaged size cannot ask for an arbitrary amount
    // of memory.
    if (header.targetSize > maxPatchFileSize)
        return PatchOutcome::failure(PatchStatus::TooLarge, "The patch makes a ROM of " +
                                                                std::to_string(header.targetSize) +
                                                                " bytes, more than the 64 MiB Quillfern handles.");
    std::vector<uint8_t> target(size_t(header.targetSize));
    if (PatchOutcome ran = runActions(actions, source, target); !ran.ok())
        return ran;
    // Only a target whose CRC matches the footer is handed back.
    if (crc32Of(target) != header.targetCrc)
        return damaged("the new ROM does not match the checksum the patch names");
    return PatchOutcome::success(std::move(target));
}

} // namespace

bool looksLikeBpsPatch(std::span<const uint8_t> bytes)
{
    // Only the four signature bytes are looked at; readHeader checks the rest.
    return bytes.size() >= signatureSize && bytes[0] == 'B' && bytes[1] == 'P' && bytes[2] == 'S' && bytes[3] == '1';
}

PatchOutcome applyBpsPatch(std::span<const uint8_t> patch, std::span<const uint8_t> source)
{
    // Allocation can fail for the target buffer or while a message is built; either ends as an
    // out-of-memory outcome.
    try {
        return applyChecked(patch, source);
    } catch (const std::bad_alloc&) {
        return PatchOutcome::outOfMemory("apply the patch");
    }
}
