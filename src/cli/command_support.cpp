/*
 * Collects what the command-line commands share: printing errors and returning exit codes,
 * checking KIND and INDEX, opening the ROM with a warning when the header choice contradicts the
 * header test, loading the data sets a command needs, refusing to export over the ROM, and writing
 * a changed image back. A command normally goes through checkedKind, then openRomWithData, and,
 * when it writes, saveSetOf, which ends in writeSavedRom.
 */
#include "cli/command_support.h"

#include <iostream>

#include "rom/exchange/open_rom_target.h"
#include "rom/rom_opening.h"
#include "rom/save_rom_atomically.h"
#include "rom/snes_checksum.h"


namespace commands {

int failure(const std::string& message)
{
    std::cerr << message << '\n';
    return exitFailure;
}

int badUsage(const std::string& message)
{
    std::cerr << message << '\n';
    return exitUsage;
}

const ArgumentKindInfo* checkedKind(const std::string& kind, int index, bool backdropAllowed)
{
    const ArgumentKindInfo* info = findKind(kind);
    // A backdrop where none is allowed gets the same message as an unknown kind.
    if (!info || (info->kind == ArgumentKind::Backdrop && !backdropAllowed)) {
        badUsage("KIND: unknown kind '" + kind + "'");
        return nullptr;
    }
    // The message gives the valid range as 0 to count - 1, so a count of 10 reads "outside 0-9".
    if (index < 0 || index >= info->count) {
        badUsage("INDEX: " + std::to_string(index) + " is outside 0-" + std::to_string(info->count - 1) + " for " +
                 info->name);
        return nullptr;
    }
    return info;
}

namespace {

const char* headerName(bool headered)
{
    return headered ? "headered" : "unheadered";
}

// The header test's verdict when the user's choice says the opposite.
bool contradictsHeaderTest(const RomImage& image)
{
    const CopierHeader detected = detectCopierHeader(image.fileBytes());
    // An Unrecognised verdict never counts as a contradiction; otherwise the detected header is
    // compared with the one the image is read with.
    return detected != CopierHeader::Unrecognised && (detected == CopierHeader::Headered) != image.copierHeader();
}

} // namespace

const char* headerUsedName(const RomImage& image)
{
    return headerName(image.copierHeader());
}

std::optional<RomImage> openRom(const RomArguments& rom, RomUse use)
{
    std::optional<RomImage> image = openRomSession(rom.romPath, rom.header);
    // The image is returned unchanged when opening failed, when the header is automatic, or when
    // the choice agrees with the test.
    if (!image || rom.header == HeaderChoice::Auto || !contradictsHeaderTest(*image))
        return image;
    std::cerr << "Warning: the header test finds " << rom.romPath << ' ' << headerName(!image->copierHeader())
              << ", but --header reads it as " << headerName(image->copierHeader())
              << ": every ROM offset is 512 bytes off.\n";
    // A read-only command carries on after the warning.
    if (use == RomUse::Write && !rom.force) {
        std::cerr << "Nothing was written; --force writes anyway.\n";
        return std::nullopt;
    }
    return image;
}

std::unique_ptr<GameDocument> openRomWithData(const RomArguments& rom, RomUse use, ArgumentKind kind,
                                              SetsNeeded sets)
{
    std::optional<RomImage> image = openRom(rom, use);
    if (!image)
        return nullptr;
    auto opened = std::make_unique<GameDocument>(std::move(*image));
    GameData& data = opened->sets();
    // Either all sets are read, or only the one the kind needs, which for a backdrop means none.
    const bool loaded = sets == SetsNeeded::All ? data.load(opened->image()) : loadSetFor(data, kind, opened->image());
    if (!loaded) {
        failure(loadErrorMessage);
        return nullptr;
    }
    return opened;
}

bool refusedAsOpenRom(const RomArguments& rom, const std::string& target)
{
    const std::string refusal = openRomTargetRefusal(target, rom.romPath);
    // An empty refusal means the target is not the ROM.
    if (refusal.empty())
        return false;
    failure(refusal);
    return true;
}

int writeSavedRom(const RomArguments& rom, const RomImage& image, const OperationResult& saved,
                  const char* failureMessage)
{
    if (!saved.ok)
        return failure(saved.message);
    // Nothing else is open, so there is no one to ask about other programs' changes;
    // the file as it is now is the one the command opened.
    RomImage written = image;
    // If the file can be read again, it is passed as found now, with the image's header choice, to
    // keepChecksumRight along with the copy; if the read fails, the copy is written without that
    // step.
    if (const FileBytes asFound = readWholeRomFile(rom.romPath); asFound.ok)
        keepChecksumRight(RomImage(asFound.bytes, image.copierHeader()), written);
    const OperationResult replaced = saveRomAtomically(rom.romPath, written.fileBytes(), failureMessage);
    return replaced.ok ? exitSuccess : failure(replaced.message);
}

int saveSetOf(const RomArguments& rom, GameDocument& opened, ArgumentKind kind)
{
    // A kind with no picture kind falls back to the monster set.
    const std::vector<DataSet> sets = {kindInfo(pictureKindOf(kind).value_or(PictureKind::Monster)).set};
    const OperationResult saved = opened.writeSets(opened.image(), sets);
    return writeSavedRom(rom, opened.image(), saved, GameDocument::saveError(sets));
}

} // namespace commands
