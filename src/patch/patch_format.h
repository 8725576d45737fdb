#pragma once

#include <optional>
#include <string>

enum class PatchFormat { Bps, Ips };

// The format a patch file name asks for by its extension, ".bps" or ".ips" in any
// case; none for another name.
std::optional<PatchFormat> patchFormatForFileName(const std::string& path);
