#pragma once

#include <string>

#include "patch/patch_outcome.h"

// Reads a whole file the patch work takes in (a ROM or a patch), at most
// maxPatchFileSize bytes. `role` names it in the message ("the original ROM"): a
// refusal reads "Cannot read the original ROM "x.smc": No such file or directory."
PatchOutcome readPatchInputFile(const std::string& path, const std::string& role);
