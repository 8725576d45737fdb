#include "support/system_user.h"

#ifdef _WIN32

bool filePermissionsApply()
{
    return true;
}

std::string writeRefusedText()
{
    return "Access is denied";
}

#else
#include <unistd.h>

bool filePermissionsApply()
{
    return ::geteuid() != 0;
}

std::string writeRefusedText()
{
    return "Permission denied";
}

#endif
