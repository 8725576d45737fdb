#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rom/operation_result.h"
#include "rom/save_file_system.h"

// Writes fileBytes into a temporary file in romPath's folder, then replaces romPath by
// it, so the ROM holds either its old or its complete new content, never a mixture.
//
// romPath is followed through symbolic links: the real file is replaced and a link to
// it stays a link. The copy ".<name>.quillfern-XXXXXX" gets the ROM's permission bits.
// A ROM that may not be written is refused first, with the system's reason; when
// writing the copy, a sync or the rename fails, failureMessage comes back. Either way
// the copy is removed and the ROM is byte-identical. Success is reported only once the
// synced copy has been renamed over the ROM and the folder synced. If that last folder
// sync fails, the rename has already happened and cannot be taken back: the ROM then
// holds the complete new content and the failure is still reported, so nothing is
// marked saved whose rename may not survive a crash.
OperationResult saveRomAtomically(const std::string& romPath, const std::vector<uint8_t>& fileBytes,
                                  const std::string& failureMessage,
                                  SaveFileSystem& files = realSaveFileSystem());

// Save As: the same all-or-nothing write into a file that may not exist yet. A new
// file is made first, with the permissions a new file gets, so there is a file to
// replace; when the save fails it is removed again, and an existing file is left
// byte-identical.
OperationResult saveRomToFile(const std::string& path, const std::vector<uint8_t>& fileBytes,
                              const std::string& failureMessage, SaveFileSystem& files = realSaveFileSystem());

// The text a save shows for a ROM that may not be written.
std::string romNotWritableMessage(const std::string& systemReason);
