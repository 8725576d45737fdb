#include "cli/rom_session.h"

#include <iostream>

#include "rom/rom_opening.h"

std::optional<RomImage> openRomSession(const std::string& path, HeaderChoice header)
{
    // The tool asks nobody: a file the header test does not know is refused unless
    // --header says how to read it.
    RomOpening opening = openRomImage(path, header, [] { return false; });
    if (opening.image)
        return std::move(opening.image);
    if (opening.reason.empty())
        std::cerr << notAGameRomMessage << '\n';
    else
        std::cerr << loadErrorMessage << '\n' << opening.reason << '\n';
    return std::nullopt;
}
