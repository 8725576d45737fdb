#pragma once

#include <string>

#include "patch/patch_file_result.h"
#include "patch/patch_format.h"

// The patch work on files, as the editor and the command-line tool offer it. Each
// reads its inputs whole, does and checks everything in memory, and only then writes
// its output all or nothing; a refusal writes nothing and leaves any file already at
// the output path as it was. An output path that names one of the inputs is refused.

// Writes a patch that turns the original ROM file into the modified one. BPS is made
// on the ROM images without their copier headers (a file whose size is 512 more than
// a multiple of 1024 has one); IPS on the files as they are, which must then both
// have a header or both have none. Success reads "Patch written: N bytes; M bytes of
// the ROM changed.", or says that it changes nothing when the two ROMs hold the same
// bytes. The same file given as both ROMs is refused.
PatchFileResult makePatchFile(const std::string& originalPath, const std::string& modifiedPath,
                              const std::string& patchPath, PatchFormat format);

// Applies a patch (BPS or IPS, told by its first bytes) to the original ROM file and
// writes the result to outputPath. A BPS patch is applied to the image without copier
// header and the header is kept; a patch made on the whole headered file is accepted
// too. Success reads "Patched ROM written: N bytes."
// An existing output file is refused (an edited ROM given as the output by mistake
// would be lost) unless the caller allows replacing it.
enum class ExistingOutput { Refuse, Replace };
PatchFileResult applyPatchFile(const std::string& patchPath, const std::string& originalPath,
                               const std::string& outputPath, ExistingOutput existing = ExistingOutput::Refuse);
