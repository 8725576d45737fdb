// make-patch and apply-patch: sharing the work as a BPS or IPS patch.
#include <iostream>

#include "cli/command_support.h"
#include "patch/patch_files.h"

namespace commands {

namespace {

// Turns a patch result into an exit code: a failed result goes through failure with its message,
// and a successful one prints its message on stdout and exits with success.
int report(const PatchFileResult& result)
{
    if (!result.ok())
        return failure(result.message);
    std::cout << result.message << '\n';
    return exitSuccess;
}

} // namespace

int makePatch(const std::string& original, const std::string& modified, const std::string& patch)
{
    // The patch file's ending chooses the format. A name ending in neither gives a usage error
    // before any ROM or patch file is read.
    const std::optional<PatchFormat> format = patchFormatForFileName(patch);
    if (!format)
        return badUsage("PATCH: the file name must end in .bps or .ips, which chooses the format");
    return report(makePatchFile(original, modified, patch, *format));
}

int applyPatch(const std::string& patch, const std::string& original, const std::string& output, bool force)
{
    // --force lets an existing output file be replaced. Without it, an OutputExists result gets a
    // hint appended, and report then handles it like any other result.
    PatchFileResult result =
        applyPatchFile(patch, original, output, force ? ExistingOutput::Replace : ExistingOutput::Refuse);
    if (result.status == PatchStatus::OutputExists)
        result.message += " Nothing was written; --force replaces it.";
    return report(result);
}

} // namespace commands
