/*
 * Holds one process-wide switch for the costly rule checks. The switch starts on only when NDEBUG
 * is not defined.
 */
#include "rom/debug_checks.h"

#include <cstdio>
#include <cstdlib>

namespace {

#ifdef NDEBUG
bool checksOn = false;
#else
bool checksOn = true;
#endif

} // namespace

bool debugChecksOn()
{
    return checksOn;
}

void setDebugChecks(bool on)
{
    checksOn = on;
}

void debugCheck(bool holds, const char* rule)
{
    if (holds)
        return;
    std::fprintf(stderr, "Debug check failed: %s\n", rule);
    // abort does not flush stdio buffers, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}
