#pragma once

#include <cstdint>

// The largest ROM file (and patch file) the patch work reads or makes. SNES images
// stay far below it; the limit keeps a damaged size field from asking for gigabytes.
constexpr uint64_t maxPatchFileSize = uint64_t(64) << 20;

// IPS offsets have 24 bits: no record can start past 16 MiB, so no IPS patch
// describes a larger file.
constexpr uint64_t ipsMaxFileSize = uint64_t(16) << 20;
