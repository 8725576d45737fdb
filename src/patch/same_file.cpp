/*
 * Two paths name the same file when stat gives both the same device and inode; if either cannot be
 * stat'ed, they count as different.
 */
#include "patch/same_file.h"

#include <sys/stat.h>

bool namesSameFile(const std::string& first, const std::string& second)
{
    struct stat firstStatus {};
    struct stat secondStatus {};
    if (::stat(first.c_str(), &firstStatus) != 0 || ::stat(second.c_str(), &secondStatus) != 0)
        return false;
    return firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}
