#pragma once

#include <cstdint>
#include <span>

#include "patch/patch_outcome.h"

// Applies a BPS patch to a source image (without copier header) and returns the
// target image. Everything is checked before the target is handed over: the patch's
// own CRC, the header, the source size and CRC (WrongSource: "This patch is for a
// different ROM ..."), every action within the source and target, that the actions
// fill the target exactly, and the target CRC. Any failure returns no bytes.
PatchOutcome applyBpsPatch(std::span<const uint8_t> patch, std::span<const uint8_t> source);

// True when the bytes start with the BPS signature.
bool looksLikeBpsPatch(std::span<const uint8_t> bytes);
