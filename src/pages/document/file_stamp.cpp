#include "pages/document/file_stamp.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>

FileStamp FileStamp::of(const std::string& path)
{
    FileStamp stamp;
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return stamp;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return stamp;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    stamp.exists = true;
    stamp.size = bytes.size();
    stamp.writtenNanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count();
    stamp.contentHash = std::hash<std::string_view>{}(bytes);
    return stamp;
}
