#pragma once

#include <span>

#include "patch/patch_outcome.h"

// Makes an IPS patch that turns source into target (the files as they are). Changed
// stretches become records of at most 65535 bytes, with unchanged gaps shorter than a
// record header folded in; runs of one value long enough to pay off become run
// records. No record starts at 0x454F46 (it would read as "EOF"): it starts one byte
// earlier instead. A target shorter than the source gets the size after "EOF".
// Refused (TooLarge) for a target beyond 16 MiB, which IPS offsets cannot reach.
PatchOutcome makeIpsPatch(std::span<const uint8_t> source, std::span<const uint8_t> target);
