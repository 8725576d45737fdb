// import-all: a folder of pictures, laid out as export-all writes it, back into a ROM.
#include <iostream>

#include "file/utf8_path.h"
#include "cli/command_support.h"
#include "rom/exchange/folder_import.h"

namespace commands {

namespace {

void printReport(const FolderImportReport& report, FolderImportReport::Tense tense)
{
    for (const std::string& ignored : report.ignored)
        std::cout << "ignored " << ignored << '\n';
    if (!report.ok()) {
        for (const FolderImportRefusal& refused : report.refused)
            std::cerr << refused.file << ": " << refused.reason << '\n';
        const size_t count = report.refused.size();
        std::cerr << "Nothing was written: " << count << (count == 1 ? " file was" : " files were") << " refused.\n";
        return;
    }
    for (const std::string& imported : report.imported)
        std::cout << FolderImportReport::importedWord(tense) << ' ' << imported << '\n';
    std::cout << report.summary(tense) << '\n';
}

} // namespace

int importAll(const RomArguments& rom, const std::string& folder, const ColourChoice& colours, bool dryRun)
{
    const PictureFolderScan scan = scanPictureFolder(pathFromUtf8(folder));
    if (!scan.ok())
        return failure(scan.error);
    std::unique_ptr<GameDocument> opened =
        openRomWithData(rom, dryRun ? RomUse::Read : RomUse::Write, ArgumentKind::Monster, SetsNeeded::All);
    if (!opened)
        return exitFailure;
    GameData& data = opened->sets();
    // Every check and the save run on the image in memory; the file is written once,
    // all or nothing, when every picture was taken.
    const FolderImportReport report =
        importPictureFolder(scan, {data.monsters(), data.portraits(), data.characters()}, opened->image(), colours);
    // Nothing is reported as imported before the ROM is written.
    if (report.ok() && !dryRun && !report.imported.empty()) {
        if (const int saved = writeSavedRom(rom, opened->image(), OperationResult::success(), "Error saving ROM");
            saved != exitSuccess)
            return saved;
    }
    printReport(report, dryRun ? FolderImportReport::Tense::DryRun : FolderImportReport::Tense::Done);
    if (!report.ok())
        return exitFailure;
    if (dryRun)
        std::cout << "Dry run: nothing was written.\n";
    return exitSuccess;
}

} // namespace commands
