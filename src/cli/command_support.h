#pragma once

#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/game_data.h"

namespace commands {

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

// Prints the message on stderr and returns the matching exit code.
int failure(const std::string& message);
int badUsage(const std::string& message);

// Checks KIND and INDEX; on a bad one prints the usage error and returns nullptr.
const KindInfo* checkedKind(const std::string& kind, int index, bool backdropAllowed);

// Whether the command writes into the ROM it opens.
enum class RomUse { Read, Write };

// Opens the ROM as the arguments say; nothing after printing why. A --header choice
// that contradicts what the header test found is said on stderr; a command that
// writes is then refused unless --force is given, since every offset would be 512
// bytes off.
std::optional<RomImage> openRom(const RomArguments& rom, RomUse use = RomUse::Read);

// "headered" or "unheadered": how the open ROM is read.
const char* headerUsedName(const RomImage& image);

} // namespace commands
