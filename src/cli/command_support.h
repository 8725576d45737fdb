#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/argument_kind.h"
#include "rom/document/game_document.h"
#include "rom/operation_result.h"

namespace commands {

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

// Prints the message on stderr and returns the matching exit code.
int failure(const std::string& message);
int badUsage(const std::string& message);

// Checks KIND and INDEX; on a bad one prints the usage error and returns nullptr.
const ArgumentKindInfo* checkedKind(const std::string& kind, int index, bool backdropAllowed);

// Whether the command writes into the ROM it opens.
enum class RomUse { Read, Write };

// Opens the ROM as the arguments say; nothing after printing why. A --header choice
// that contradicts what the header test found is said on stderr; a command that
// writes is then refused unless --force is given, since every offset would be 512
// bytes off.
std::optional<RomImage> openRom(const RomArguments& rom, RomUse use = RomUse::Read);

// Which sets a command reads: the set of one kind of picture, or all three.
enum class SetsNeeded { OfKind, All };

// Opens the ROM as openRom does, as a document with the set the kind lives in (or
// all three) read from it; nothing after printing why.
std::unique_ptr<GameDocument> openRomWithData(const RomArguments& rom, RomUse use, ArgumentKind kind,
                                              SetsNeeded sets = SetsNeeded::OfKind);

// True, after saying why, when a file the command would write is the ROM it opens
// (by any spelling or link): an export never replaces the game.
bool refusedAsOpenRom(const RomArguments& rom, const std::string& target);

// Writes the changed image over the ROM in one step, once the data set was saved into
// it (`saved`); the exit code, the message printed when either failed.
int writeSavedRom(const RomArguments& rom, const RomImage& image, const OperationResult& saved,
                  const char* failureMessage);
// Saves the set a kind of picture lives in into the image (see GameDocument::writeSets),
// then the image over the ROM in one step.
int saveSetOf(const RomArguments& rom, GameDocument& opened, ArgumentKind kind);

// "headered" or "unheadered": how the open ROM is read.
const char* headerUsedName(const RomImage& image);

} // namespace commands
