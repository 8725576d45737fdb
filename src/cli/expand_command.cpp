// expand: the game as sold made into an expanded ROM, written to a new file.
#include <filesystem>
#include <iostream>

#include "file/utf8_path.h"
#include "cli/command_support.h"
#include "file/file_write.h"
#include "file/same_file.h"
#include "rom/rom_expansion.h"

namespace commands {

int expand(const RomArguments& rom, const std::string& output, bool replaceOutput)
{
    // The output is compared with the ROM as files rather than as text. Another spelling of the
    // ROM's own path is refused too, before the ROM is read.
    if (namesSameFile(output, rom.romPath))
        return failure("The expanded ROM must go to a new file, not over " + rom.romPath + "; nothing was written.");
    std::error_code error;
    // Without --force, anything already at OUTPUT stops the command, even a link whose target is
    // gone, because symlink_status looks at the link itself. A status that cannot be read is not
    // not_found, so that also refuses.
    if (!replaceOutput &&
        std::filesystem::symlink_status(pathFromUtf8(output), error).type() != std::filesystem::file_type::not_found)
        return failure(output + " already exists; it was left as it is. --force replaces it.");
    std::optional<RomImage> image = openRom(rom, RomUse::Read);
    if (!image)
        return exitFailure;
    const RomExpansion expansion = expandRom(*image);
    if (!expansion.image)
        return failure(expansion.reason + " Nothing was written.");
    const FileWrite written = writeFileAllOrNothing(output, expansion.image->fileBytes());
    if (!written.ok())
        return failure("Cannot write the expanded ROM \"" + output + "\": " + written.reason + ". Nothing was written.");
    std::cout << "Expanded ROM written: " << output << " (" << expansion.image->size()
              << " bytes); the monster graphics are now at F2/0000 and the molds in bank F1.\n";
    return exitSuccess;
}

} // namespace commands
