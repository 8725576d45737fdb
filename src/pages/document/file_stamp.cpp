/*
 * Builds a stamp from the file's last write time and its whole contents. If either cannot be read,
 * the default stamp is returned, with exists false, so it equals any other failed stamp.
 */
#include "pages/document/file_stamp.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

#include "file/file_read.h"
#include "rom/rom_opening.h"

FileStamp FileStamp::of(const std::string& path)
{
    FileStamp stamp;
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return stamp;
    const FileRead file = readWholeFile(path, largestRomFileSize);
    if (!file.ok())
        return stamp;
    const std::string_view bytes(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    stamp.exists = true;
    stamp.size = bytes.size();
    stamp.writtenNanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count();
    // The hash covers the bytes, so a rewrite that keeps the size and the write time still gives a
    // different stamp.
    stamp.contentHash = std::hash<std::string_view>{}(bytes);
    return stamp;
}
