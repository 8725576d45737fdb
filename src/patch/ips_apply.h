#pragma once

#include <span>

#include "patch/patch_outcome.h"

// Applies an IPS patch to a file (as it is, header included) and returns the patched
// file. The whole patch is read and checked first: every record complete and within
// 16 MiB, run records not empty, the end marker present, and after it nothing or a
// 3-byte size that cuts the file. Records past the file's end lengthen it (a gap
// reads as zeros). Any failure returns no bytes.
PatchOutcome applyIpsPatch(std::span<const uint8_t> patch, std::span<const uint8_t> source);

// True when the bytes start with the IPS signature.
bool looksLikeIpsPatch(std::span<const uint8_t> bytes);
