#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "file/save_file_system.h"
#include "rom/operation_result.h"

// Replaces the ROM file by fileBytes all or nothing (writeFileAllOrNothing: a copy
// ".<name>.quillfern-XXXXXX" beside the real file, synced and renamed over it, with the
// ROM's permission bits; a link to the ROM stays a link), so the ROM holds either its
// old or its complete new content, never a mixture.
//
// A ROM that may not be written, or that is a device or pipe, is refused first, with
// the reason; when making or writing the copy, a sync or the rename fails,
// failureMessage comes back followed by "\n\nPATH: REASON" (the system's words) and
// that nothing was written.
// Either way the copy is removed and the ROM is byte-identical; a ROM that is not
// there is refused with failureMessage and not made. If the last folder sync fails,
// the rename has already happened and cannot be taken back: the ROM then holds the
// complete new content and the failure is still reported, so nothing is marked saved
// whose rename may not survive a crash.
OperationResult saveRomAtomically(const std::string& romPath, const std::vector<uint8_t>& fileBytes,
                                  const std::string& failureMessage,
                                  SaveFileSystem& files = realSaveFileSystem());

// Save As: the same all-or-nothing write into a file that may not exist yet; a new
// one gets the permissions a new file gets. A failed save leaves no new file, and an
// existing file byte-identical. A failure's message adds "\n\nPATH: REASON" as above.
OperationResult saveRomToFile(const std::string& path, const std::vector<uint8_t>& fileBytes,
                              const std::string& failureMessage, SaveFileSystem& files = realSaveFileSystem());

// The text a save shows for a ROM that may not be written.
std::string romNotWritableMessage(const std::string& systemReason);
