#pragma once

#include <cstdint>
#include <span>
#include <vector>

// BPS patches that turn source into target (both ROM images without copier header).
// Both always succeed: BPS has no size limit that a ROM reaches.

// The delta patch Quillfern writes: data that moved costs a few bytes of copy actions
// (see BpsDeltaEncoder).
std::vector<uint8_t> makeBpsPatch(std::span<const uint8_t> source, std::span<const uint8_t> target);

// The plain kind: only SourceRead for unchanged bytes and TargetRead for the rest, so
// everything after a move is carried in full. Kept as the yardstick for the delta
// patch and for tests of readers.
std::vector<uint8_t> makeLinearBpsPatch(std::span<const uint8_t> source, std::span<const uint8_t> target);
