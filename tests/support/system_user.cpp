/*
 * Gives, per platform, whether permission bits can refuse this user's writes, and the error
 * wording tests expect. Windows builds the wording from system error codes, and POSIX uses fixed
 * text.
 */
#include "support/system_user.h"

#ifdef _WIN32
#include <windows.h>

#include "file/system_error.h"

bool filePermissionsApply()
{
    return true;
}

std::string writeRefusedText()
{
    return systemErrorText(ERROR_ACCESS_DENIED);
}

std::string noSuchFolderText()
{
    return systemErrorText(ERROR_PATH_NOT_FOUND);
}

#else
#include <unistd.h>

bool filePermissionsApply()
{
    // An effective user id of 0 (root) is not held back by permission bits.
    return ::geteuid() != 0;
}

std::string writeRefusedText()
{
    return "Permission denied";
}

std::string noSuchFolderText()
{
    return "No such file or directory";
}

#endif
