#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "patch/patch_outcome.h"

// Writes a file all or nothing: the bytes go to a new file beside it, which is
// synced and then renamed into place, and the folder is synced. On any failure the
// new file is removed and whatever was at `path` before stays as it was. A symbolic
// link at `path` stays a link: the file it names is replaced. A file that is replaced
// keeps its permission bits; a new one gets the usual ones (0666 less the umask).
// `role` names the file in the message ("the patch").
PatchOutcome writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes, const std::string& role);
