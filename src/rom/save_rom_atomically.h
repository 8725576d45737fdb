#pragma once

#include <functional>
#include <string>

#include "rom/operation_result.h"
#include "rom/save_file_system.h"

// Saves into a temporary copy of romPath in the same folder, then replaces romPath by it.
// writeAll receives the copy's path and writes every changed data set into it.
//
// romPath is followed through symbolic links: the real file is replaced and a link to
// it stays a link. The copy ".<name>.quillfern-XXXXXX" gets the ROM's permission bits.
// When writeAll fails, its result comes back unchanged (the data set's own message);
// when the copy, a sync or the rename fails, failureMessage. Either way the copy is
// removed and the ROM is byte-identical. Success is reported only once the synced
// copy has been renamed over the ROM and the folder synced. If that last folder sync
// fails, the rename has already happened and cannot be taken back: the ROM then holds
// the complete new content and the failure is still reported, so nothing is marked
// saved whose rename may not survive a crash.
OperationResult saveRomAtomically(const std::string& romPath,
                                  const std::function<OperationResult(const std::string& workPath)>& writeAll,
                                  const std::string& failureMessage,
                                  SaveFileSystem& files = realSaveFileSystem());
