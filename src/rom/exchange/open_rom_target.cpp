/*
 * Builds the refusal to show when an export target is the open ROM's file; the result is empty
 * otherwise.
 */
#include "rom/exchange/open_rom_target.h"

#include "file/same_file.h"

std::string openRomTargetRefusal(const std::string& target, const std::string& romPath)
{
    if (romPath.empty() || !namesSameFile(target, romPath))
        return {};
    return target + " is the open ROM: writing there would replace the game. Nothing was written; choose another "
                    "file.";
}
