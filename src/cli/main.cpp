// quillfern-cli: the Quillfern core from the command line.
#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <optional>

#include "about/library_versions.h"
#include "about/program_notice.h"
#include "cli/command_support.h"
#include "cli/commands.h"

namespace {

const std::map<std::string, HeaderChoice> headerChoices = {
    {"auto", HeaderChoice::Auto}, {"yes", HeaderChoice::Yes}, {"no", HeaderChoice::No}};

void addRomArguments(CLI::App* command, commands::RomArguments& rom)
{
    command->add_option("ROM", rom.romPath, "the .smc file")->required();
    command
        ->add_option_function<std::string>(
            "--header", [&rom](const std::string& choice) { rom.header = headerChoices.at(choice); },
            "copier header: auto (by the header test; an unrecognised file is refused), yes or no")
        ->check(CLI::IsMember({"auto", "yes", "no"}))
        ->default_str("auto");
}

// A command that writes into the ROM: --force lets it write although --header
// contradicts the header test.
void addWrittenRomArguments(CLI::App* command, commands::RomArguments& rom)
{
    addRomArguments(command, rom);
    command->add_flag("--force", rom.force,
                      "write although --header contradicts the header test (every offset is then 512 bytes off)");
}

// The first word names no command: the message lists the commands there are.
std::optional<std::string> unknownCommand(CLI::App& app, int argc, char** argv)
{
    if (argc < 2 || argv[1][0] == '-')
        return std::nullopt;
    const std::string word = argv[1];
    std::string names;
    for (const CLI::App* command : app.get_subcommands({})) {
        if (command->get_name() == word)
            return std::nullopt;
        names += (names.empty() ? "" : ", ") + command->get_name();
    }
    return "Unknown command '" + word + "'. The commands are: " + names + ".";
}

const char* kindHelp = "monster (0-383), esper (0-26), entry (0-414), portrait (0-18), character (0-21)";

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"quillfern-cli: read, export and import the graphics of a Final Fantasy III ROM (.smc), and share "
                 "the work as a patch.\n"
                 "Exit codes: 0 success, 1 refused or failed (message on stderr), 2 bad usage."};
    app.require_subcommand(1);
    app.set_version_flag("--version", versionNotice("quillfern-cli", libraryVersions()),
                         "print the version, the licence and the libraries' versions, and exit");

    commands::RomArguments rom;
    std::string kind;
    int index = 0;
    std::string file;
    std::string folder;
    std::string output;
    int maxColors = 256;
    int maxWidth = 4096;
    int maxHeight = 4096;
    bool keepColorOrder = false;
    const char* keepColorOrderHelp =
        "keep the file's own colour indices and palette order (paletted files only; otherwise refused with the reason)";
    std::string colours = "file";
    bool dither = false;
    int maxColours = 16;
    const char* ditherHelp = "spread each pixel's colour error over its neighbours (error diffusion)";

    CLI::App* info = app.add_subcommand("info", "header, file size, slots, free space and mold counts");
    addRomArguments(info, rom);

    CLI::App* dump = app.add_subcommand("dump", "print a decoded picture as text");
    addRomArguments(dump, rom);
    dump->add_option("KIND", kind, std::string(kindHelp) + ", backdrop (0-59)")->required();
    dump->add_option("INDEX", index, "which picture of that kind")->required();

    CLI::App* exportOne = app.add_subcommand("export", "write a picture as the editor's Export does");
    addRomArguments(exportOne, rom);
    exportOne->add_option("KIND", kind, kindHelp)->required();
    exportOne->add_option("INDEX", index, "which picture of that kind")->required();
    exportOne->add_option("FILE", file, ".png, .bmp, .pcx or .gif; for portraits and characters also .bin (with a .pal beside it)")
        ->required();

    CLI::App* exportAll =
        app.add_subcommand("export-all", "every monster, esper, portrait and character as a picture file");
    addRomArguments(exportAll, rom);
    std::string format = "png";
    exportAll->add_option("--format", format, "png (the default), bmp, pcx or gif")
        ->check(CLI::IsMember({"png", "bmp", "pcx", "gif"}));
    exportAll->add_option("DIR", folder, "folder that receives monsters/, espers/, portraits/, characters/")
        ->required();

    CLI::App* importAll = app.add_subcommand(
        "import-all", "bring a folder laid out as export-all writes it back into the ROM: every picture that differs "
                      "from what the ROM shows, all checked first, then one save (nothing is written when any file is "
                      "refused)");
    addWrittenRomArguments(importAll, rom);
    importAll->add_option("DIR", folder, "folder holding monsters/, espers/, portraits/, characters/")->required();
    bool dryRun = false;
    importAll->add_flag("--dry-run", dryRun, "run every check and print the report; write nothing");
    importAll
        ->add_option("--colours", colours,
                     "for pictures whose colour numbers cannot be kept (not paletted): file (the default), reduce or "
                     "current, as for import")
        ->check(CLI::IsMember({"file", "reduce", "current"}))
        ->default_str("file");
    importAll->add_flag("--dither", dither, std::string(ditherHelp) + "; with --colours reduce or current");

    CLI::App* importOne = app.add_subcommand("import", "import a picture as the editor does and save into the ROM");
    addWrittenRomArguments(importOne, rom);
    importOne->add_option("KIND", kind, kindHelp)->required();
    importOne->add_option("INDEX", index, "which picture of that kind")->required();
    importOne->add_option("FILE", file, ".png, .bmp, .pcx or .gif; for portraits and characters also the .bin/.pal pair")->required();
    importOne
        ->add_option("--colours", colours,
                     "file: the file's colours, at most the entry's (the default); reduce: any picture, reduced to "
                     "the entry's colour count on the game's steps (the background colour 0); current: any picture, "
                     "mapped onto the entry's colours, which stay as they are")
        ->check(CLI::IsMember({"file", "reduce", "current"}))
        ->default_str("file");
    importOne->add_flag("--dither", dither, std::string(ditherHelp) + "; with --colours reduce or current");
    importOne->add_flag("--keep-color-order", keepColorOrder,
                        std::string(keepColorOrderHelp) + "; with --colours file only");
    commands::ImportOptions importOptions;
    importOne->add_flag("--pad", importOptions.pad,
                        "take a picture smaller than the portrait (40x40) or the sheet (128x120); the rest becomes "
                        "colour 0. Without it such a picture is refused");
    importOne->add_option("--frame", importOptions.frame, "character only: take a 16x24 picture into frame N (0-39)")
        ->check(CLI::Range(0, 39));

    CLI::App* imageInfo = app.add_subcommand("image-info", "read a picture file and print what was read");
    imageInfo->add_option("FILE", file, "the picture: .png, .bmp, .pcx or .gif")->required();
    imageInfo->add_option("--max-colors", maxColors, "colour limit")->default_val(256);
    imageInfo->add_option("--max-width", maxWidth, "width limit")->default_val(4096);
    imageInfo->add_option("--max-height", maxHeight, "height limit")->default_val(4096);
    imageInfo->add_flag("--keep-color-order", keepColorOrder, keepColorOrderHelp);

    CLI::App* convert = app.add_subcommand(
        "convert", "read a picture (16 colours at most, or any with --colours reduce) and write it by OUT's extension");
    convert->add_option("IN", file, "the picture to read")->required();
    convert->add_option("OUT", output, ".png, .bmp, .pcx or .gif")->required();
    convert
        ->add_option("--colours", colours,
                     "file: the picture's own colours, 16 at most (the default); reduce: any picture, reduced to "
                     "--max-colours on the game's steps, colour 0 the background (transparent pixels, else the "
                     "top-left pixel's colour)")
        ->check(CLI::IsMember({"file", "reduce"}))
        ->default_str("file");
    convert->add_option("--max-colours", maxColours, "colours after reduce, colour 0 included (2-16)")
        ->check(CLI::Range(2, 16))
        ->default_val(16);
    convert->add_flag("--dither", dither, std::string(ditherHelp) + "; with --colours reduce");

    CLI::App* exportPalette = app.add_subcommand("export-palette", "write the colours of a picture as a palette file");
    addRomArguments(exportPalette, rom);
    exportPalette->add_option("KIND", kind, kindHelp)->required();
    exportPalette->add_option("INDEX", index, "which picture of that kind")->required();
    exportPalette
        ->add_option("FILE", file,
                     ".pal (JASC-PAL), .gpl (GIMP), .act (Adobe colour table), .hex (RRGGBB lines) or .bgr (the "
                     "game's colour words)")
        ->required();

    CLI::App* importPalette = app.add_subcommand(
        "import-palette", "put a palette file's colours into a picture's palette and save into the ROM");
    addWrittenRomArguments(importPalette, rom);
    importPalette->add_option("KIND", kind, kindHelp)->required();
    importPalette->add_option("INDEX", index, "which picture of that kind")->required();
    importPalette
        ->add_option("FILE", file,
                     "a JASC-PAL or RIFF .pal, GIMP .gpl, Adobe .act, .hex or game colour word file, recognised by "
                     "its content")
        ->required();

    std::string animationName;
    int animationScale = 2;
    AnimationSpeed animationSpeed = AnimationSpeed::Normal;
    const std::map<std::string, AnimationSpeed> speeds = {
        {"slow", AnimationSpeed::Slow}, {"normal", AnimationSpeed::Normal}, {"fast", AnimationSpeed::Fast}};
    CLI::App* exportAnimation = app.add_subcommand(
        "export-animation", "a character's walk cycle or pose as a looping GIF, at the game's pace");
    addRomArguments(exportAnimation, rom);
    exportAnimation->add_option("INDEX", index, "the character (0-21)")->required();
    exportAnimation
        ->add_option("NAME", animationName,
                     "walk-down, walk-up, walk-left, walk-right, kneeling, attack, hit, battle-stance, battle-walk, "
                     "arms-raised, casting or dead")
        ->required();
    exportAnimation->add_option("OUT", file, "the .gif to write")->required();
    exportAnimation->add_option("--scale", animationScale, "each pixel as N x N pixels (1-8)")
        ->check(CLI::Range(1, 8))
        ->default_val(2);
    exportAnimation
        ->add_option_function<std::string>(
            "--speed", [&](const std::string& speed) { animationSpeed = speeds.at(speed); },
            "slow (half the game's pace), normal (a frame every 8 of the game's 60 a second) or fast (double)")
        ->check(CLI::IsMember({"slow", "normal", "fast"}))
        ->default_str("normal");

    std::string original;
    std::string modified;
    std::string patch;
    CLI::App* makePatch = app.add_subcommand(
        "make-patch", "write a patch that turns ORIGINAL into MODIFIED (BPS on the images without copier header, "
                      "IPS on the files as they are)");
    makePatch->add_option("ORIGINAL", original, "the unmodified ROM")->required();
    makePatch->add_option("MODIFIED", modified, "the edited ROM")->required();
    makePatch->add_option("PATCH", patch, "the patch to write: .bps or .ips chooses the format")->required();

    CLI::App* applyPatch = app.add_subcommand(
        "apply-patch", "apply a BPS or IPS patch to ORIGINAL and write the result to OUTPUT; everything is checked "
                       "before OUTPUT is written");
    applyPatch->add_option("PATCH", patch, "the .bps or .ips patch")->required();
    applyPatch->add_option("ORIGINAL", original, "the ROM the patch was made for")->required();
    applyPatch->add_option("OUTPUT", output, "the patched ROM to write (a new file, not ORIGINAL)")->required();
    bool force = false;
    applyPatch->add_flag("--force", force, "replace OUTPUT when it exists");

    if (const std::optional<std::string> unknown = unknownCommand(app, argc, argv))
        return commands::badUsage(*unknown);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        return 2;
    }

    if (info->parsed())
        return commands::info(rom);
    if (dump->parsed())
        return commands::dump(rom, kind, index);
    if (exportOne->parsed())
        return commands::exportPicture(rom, kind, index, file);
    if (exportAll->parsed())
        return commands::exportAll(rom, folder, format);
    if (importAll->parsed()) {
        const ColourMode mode = *colourModeNamed(colours);
        if (dither && mode == ColourMode::File)
            return commands::badUsage("--dither goes only with --colours reduce or current");
        return commands::importAll(rom, folder, ColourChoice{mode, dither, false}, dryRun);
    }
    if (importOne->parsed()) {
        const ColourMode mode = *colourModeNamed(colours);
        if (keepColorOrder && mode != ColourMode::File)
            return commands::badUsage("--keep-color-order goes only with --colours file, not with --colours " +
                                      colours);
        if (dither && mode == ColourMode::File)
            return commands::badUsage("--dither goes only with --colours reduce or current");
        importOptions.colours = ColourChoice{mode, dither, keepColorOrder};
        return commands::importPicture(rom, kind, index, file, importOptions);
    }
    if (imageInfo->parsed())
        return commands::imageInfo(file, maxColors, maxWidth, maxHeight, keepColorOrder);
    if (convert->parsed()) {
        const ColourMode mode = *colourModeNamed(colours);
        if (mode == ColourMode::File && (convert->count("--max-colours") > 0 || dither))
            return commands::badUsage("--max-colours and --dither go only with --colours reduce");
        return commands::convert(file, output, mode, maxColours, dither);
    }
    if (makePatch->parsed())
        return commands::makePatch(original, modified, patch);
    if (applyPatch->parsed())
        return commands::applyPatch(patch, original, output, force);
    if (exportAnimation->parsed())
        return commands::exportAnimation(rom, index, animationName, file, animationScale, animationSpeed);
    if (exportPalette->parsed())
        return commands::exportPalette(rom, kind, index, file);
    if (importPalette->parsed())
        return commands::importPalette(rom, kind, index, file);
    return 2;
}
