/*
 * Carries out making and applying patches on files. Each public entry calls a checked version and
 * turns a std::bad_alloc into an OutOfMemory refusal. The checked versions first refuse an output
 * path that names an input, then read every input whole through readPatchInputFile. They build the
 * patch or the patched image in memory and write it only at the end, through writeOutput. Along
 * the way, each failing PatchOutcome becomes a PatchFileResult through refused. Format-specific
 * handling, copier headers included, sits in makePatchBytes and applyBps.
 */
#include "patch/patch_files.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <span>

#include "file/copier_header.h"
#include "file/file_write.h"
#include "file/same_file.h"

#include "patch/bps_apply.h"
#include "patch/bps_make.h"
#include "patch/ips_apply.h"
#include "patch/ips_make.h"
#include "patch/patch_input_file.h"

namespace {

PatchFileResult refused(PatchStatus status, std::string message)
{
    // Every refusal reports zero bytes written and zero changed, so the two counts mean something
    // only when ok() is true.
    return PatchFileResult{status, std::move(message), 0, 0};
}

PatchFileResult refused(const PatchOutcome& outcome)
{
    // Keeps the step's status and message; any bytes the outcome carries are dropped.
    return refused(outcome.status, outcome.message);
}

std::string byteCount(uint64_t count)
{
    // Only exactly one takes the singular: 0 reads "0 bytes" and 2 reads "2 bytes".
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// Bytes that differ where both have one, and every byte one has beyond the other.
uint64_t changedByteCount(std::span<const uint8_t> before, std::span<const uint8_t> after)
{
    const size_t common = std::min(before.size(), after.size());
    // The length difference counts in full. For example, a 10-byte before and a 12-byte after with
    // 3 differing bytes in the first 10 start at 2 and end at 5.
    uint64_t changed = std::max(before.size(), after.size()) - common;
    for (size_t i = 0; i < common; ++i)
        changed += before[i] != after[i];
    return changed;
}

std::span<const uint8_t> withoutCopierHeader(std::span<const uint8_t> file)
{
    // Drops copierHeaderSize bytes from the front only when hasCopierHeaderBySize accepts the
    // size; otherwise the span comes back whole.
    return hasCopierHeaderBySize(file.size()) ? file.subspan(copierHeaderSize) : file;
}

// The output written all or nothing; `role` names it in the message: "Cannot write
// the patch "x.bps": Permission denied."
PatchOutcome writeOutput(const std::string& path, std::span<const uint8_t> bytes, const std::string& role)
{
    const FileWrite written = writeFileAllOrNothing(path, bytes);
    // On failure the system's reason in written.reason goes into the message; success carries no
    // bytes, since callers only test the status.
    if (!written.ok())
        return PatchOutcome::failure(PatchStatus::FileError,
                                     "Cannot write " + role + " \"" + path + "\": " + written.reason + ".");
    return PatchOutcome::success({});
}

std::string headerMismatchMessage(bool originalHasHeader)
{
    const std::string which = originalHasHeader
                                  ? "The original ROM has a 512-byte copier header and the modified ROM has none."
                                  : "The modified ROM has a 512-byte copier header and the original ROM has none.";
    return which + " An IPS patch is made on the files as they are, so both must have a header or both none;"
                   " add or remove it on one of them, or choose BPS, which does not depend on the header.";
}

PatchOutcome makePatchBytes(std::span<const uint8_t> original, std::span<const uint8_t> modified, PatchFormat format,
                            uint64_t& changedBytes)
{
    if (format == PatchFormat::Bps) {
        // BPS compares the images without headers, so a header on one side only does not matter
        // and changedBytes counts ROM bytes alone.
        const std::span<const uint8_t> source = withoutCopierHeader(original);
        const std::span<const uint8_t> target = withoutCopierHeader(modified);
        changedBytes = changedByteCount(source, target);
        return PatchOutcome::success(makeBpsPatch(source, target));
    }
    // IPS records address the files as they are, so both sides must agree on having a header;
    // which side has it picks the wording of the refusal.
    const bool originalHasHeader = hasCopierHeaderBySize(original.size());
    if (originalHasHeader != hasCopierHeaderBySize(modified.size()))
        return PatchOutcome::failure(PatchStatus::HeaderMismatch, headerMismatchMessage(originalHasHeader));
    // Both files are compared whole here, so any header bytes count too.
    changedBytes = changedByteCount(original, modified);
    return makeIpsPatch(original, modified);
}

// The image without copier header first, as patches are made; then the whole file,
// for a patch that was made on it header and all.
PatchOutcome applyBps(std::span<const uint8_t> patch, std::span<const uint8_t> original)
{
    // Without a header there is a single attempt, and its outcome is final.
    if (!hasCopierHeaderBySize(original.size()))
        return applyBpsPatch(patch, original);
    // The first attempt is on the image without its header; on success the original's header bytes
    // are put back in front, so the output keeps them.
    PatchOutcome applied = applyBpsPatch(patch, original.subspan(copierHeaderSize));
    if (applied.ok()) {
        applied.bytes.insert(applied.bytes.begin(), original.begin(), original.begin() + copierHeaderSize);
        return applied;
    }
    // Only WrongSource suggests the patch was made on the headered file; any other refusal from
    // the first attempt is returned as it is.
    if (applied.status != PatchStatus::WrongSource)
        return applied;
    PatchOutcome wholeFile = applyBpsPatch(patch, original);
    if (wholeFile.ok())
        return wholeFile;
    // When both attempts fail, the first attempt's message is reported, with a note that the
    // header was left out.
    applied.message += " (The ROM's 512-byte copier header is not counted.)";
    return applied;
}

PatchOutcome applyPatchBytes(std::span<const uint8_t> patch, std::span<const uint8_t> original)
{
    // BPS is tested first; a file that matches neither signature is refused as NotAPatch.
    if (looksLikeBpsPatch(patch))
        return applyBps(patch, original);
    if (looksLikeIpsPatch(patch))
        return applyIpsPatch(patch, original);
    return PatchOutcome::failure(PatchStatus::NotAPatch, "This file is neither a BPS nor an IPS patch.");
}

PatchFileResult makePatchFileChecked(const std::string& originalPath, const std::string& modifiedPath,
                                     const std::string& patchPath, PatchFormat format)
{
    // These checks run before anything is read. namesSameFile is false for a path that does not
    // exist yet, so a new patch path passes.
    if (namesSameFile(patchPath, originalPath) || namesSameFile(patchPath, modifiedPath))
        return refused(PatchStatus::SameFile, "The patch must go to a file of its own, not over one of the ROMs.");
    if (namesSameFile(originalPath, modifiedPath))
        return refused(PatchStatus::SameFile,
                       "The original and the modified ROM are the same file (" + modifiedPath +
                           "): a patch between them would change nothing. Nothing was written.");
    // Both ROMs are read in full before anything is made; a failed read returns at once with the
    // reader's message.
    const PatchOutcome original = readPatchInputFile(originalPath, "the original ROM");
    if (!original.ok())
        return refused(original);
    const PatchOutcome modified = readPatchInputFile(modifiedPath, "the modified ROM");
    if (!modified.ok())
        return refused(modified);

    uint64_t changedBytes = 0;
    // makePatchBytes sets changedBytes only on the paths that go on to build a patch; a refusal
    // leaves it at zero.
    const PatchOutcome patch = makePatchBytes(original.bytes, modified.bytes, format, changedBytes);
    if (!patch.ok())
        return refused(patch);
    const PatchOutcome written = writeOutput(patchPath, patch.bytes, "the patch");
    if (!written.ok())
        return refused(written);
    // A zero count still writes the patch; only the wording of the message changes.
    const std::string changes = changedBytes == 0 ? "it changes nothing: the two ROMs hold the same bytes."
                                                  : byteCount(changedBytes) + " of the ROM changed.";
    return PatchFileResult{PatchStatus::Ok, "Patch written: " + byteCount(patch.bytes.size()) + "; " + changes,
                           patch.bytes.size(), changedBytes};
}

PatchFileResult applyPatchFileChecked(const std::string& patchPath, const std::string& originalPath,
                                      const std::string& outputPath, ExistingOutput existing)
{
    // The comparison is by device and inode, so another name for the same file is caught too.
    if (namesSameFile(outputPath, originalPath))
        return refused(PatchStatus::SameFile, "The patched ROM must go to a new file, not over the original ROM.");
    if (namesSameFile(outputPath, patchPath))
        return refused(PatchStatus::SameFile, "The patched ROM must go to a new file, not over the patch.");
    std::error_code error;
    // symlink_status does not follow links, so a dangling link at the output path counts as
    // existing. Any type other than not_found, including one from an error, refuses.
    if (existing == ExistingOutput::Refuse && std::filesystem::symlink_status(outputPath, error).type() !=
                                                    std::filesystem::file_type::not_found)
        return refused(PatchStatus::OutputExists, outputPath + " already exists; it was left as it is.");
    // The patch is read before the ROM, so a problem with the patch is reported first.
    const PatchOutcome patch = readPatchInputFile(patchPath, "the patch");
    if (!patch.ok())
        return refused(patch);
    const PatchOutcome original = readPatchInputFile(originalPath, "the original ROM");
    if (!original.ok())
        return refused(original);

    const PatchOutcome patched = applyPatchBytes(patch.bytes, original.bytes);
    if (!patched.ok())
        return refused(patched);
    // The output is written only after the patch has applied fully in memory.
    const PatchOutcome written = writeOutput(outputPath, patched.bytes, "the patched ROM");
    if (!written.ok())
        return refused(written);
    return PatchFileResult{PatchStatus::Ok, "Patched ROM written: " + byteCount(patched.bytes.size()) + ".",
                           patched.bytes.size(), 0};
}

} // namespace

PatchFileResult makePatchFile(const std::string& originalPath, const std::string& modifiedPath,
                              const std::string& patchPath, PatchFormat format)
{
    try {
        // Any bad_alloc from reading, building or writing lands here; other exceptions pass
        // through.
        return makePatchFileChecked(originalPath, modifiedPath, patchPath, format);
    } catch (const std::bad_alloc&) {
        return refused(PatchOutcome::outOfMemory("make the patch"));
    }
}

PatchFileResult applyPatchFile(const std::string& patchPath, const std::string& originalPath,
                               const std::string& outputPath, ExistingOutput existing)
{
    try {
        return applyPatchFileChecked(patchPath, originalPath, outputPath, existing);
    } catch (const std::bad_alloc&) {
        return refused(PatchOutcome::outOfMemory("apply the patch"));
    }
}
