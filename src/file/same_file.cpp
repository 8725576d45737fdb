#include "file/same_file.h"

bool namesSameFile(const FilePath& first, const FilePath& second)
{
    // A path that does not exist names no file; the error says so and is not a fault.
    std::error_code error;
    return std::filesystem::equivalent(first.path(), second.path(), error);
}
