#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "file/save_file_system.h"
#include "file/utf8_path.h"

// How an all-or-nothing write went: which step failed, in the system's words.
struct FileWrite {
    enum class Step {
        None,        // written
        NotWritable, // the existing file may not be written (or is a folder)
        WorkFile,    // no new file could be made beside it
        Write,       // writing or syncing the new file
        Rename,      // putting it in place
        SyncFolder,  // the folder's sync after the rename: the file is already replaced
    };

    Step failed = Step::None;
    std::string reason; // the system's words: "Permission denied"

    bool ok() const { return failed == Step::None; }
};

// What a write does with a symbolic link found at the path it is given.
enum class LinkAtTarget {
    // The link is replaced by the new file; whatever it leads to stays as it was. What
    // every export wants: a link planted in a folder never makes it overwrite another
    // file.
    Replace,
    // The file the link leads to is replaced and the link stays: the ROM the user
    // opened through a link is saved where it really is.
    WriteThrough,
};

// Writes a file all or nothing: the bytes go to a new file beside it, named
// ".<name>.quillfern-XXXXXX", which is synced and renamed into place, and the folder
// is synced. On any failure the new file is removed and whatever was at `path` stays
// as it was. A symbolic link at `path` is replaced by the new file or, with
// LinkAtTarget::WriteThrough, stays a link while the file it leads to is replaced.
// A replaced file keeps its permission bits (and, where allowed, its owner); a new one
// gets the usual ones (0666 less the umask). An existing file that may not be written
// is refused first, though the rename could replace it: a file the user protected is
// not overwritten behind their back. A device or pipe is written in place, as no
// rename can put a file there; a pipe nothing reads from is refused at once, never
// waited for. Success is reported only once the rename is in place and the folder
// synced; a failing folder sync leaves the new file in place and is still reported,
// as the rename may not survive a crash.
FileWrite writeFileAllOrNothing(const FilePath& path, std::span<const uint8_t> bytes,
                                SaveFileSystem& files = realSaveFileSystem(),
                                LinkAtTarget link = LinkAtTarget::Replace);
