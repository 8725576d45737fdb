// quillfern-cli: the Quillfern core from the command line.
#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <algorithm>
#include <map>
#include <set>
#include <optional>

#include "about/library_versions.h"
#include "about/program_notice.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "file/command_line.h"
#include "image/picture_format.h"

#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#endif

namespace {

// The keys match the IsMember check on --header, so at() in its callback finds every value that
// passes.
const std::map<std::string, HeaderChoice> headerChoices = {
    {"auto", HeaderChoice::Auto}, {"yes", HeaderChoice::Yes}, {"no", HeaderChoice::No}};

// A whole number from low to high; anything else (1.5, 9, "two") is refused saying so.
CLI::Validator wholeNumberFrom(int low, int high)
{
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    // The range text, such as "2 to 16", is built once and captured for the message. The second
    // argument to the Validator is the short form help shows, such as "1-8".
    return CLI::Validator(
        [range, low, high](std::string& text) -> std::string {
            int value = 0;
            const char* end = text.data() + text.size();
            // The whole text must parse. "12x" stops early and is refused, "+3" and " 3" fail in
            // from_chars, and a value past int's range fails with an error rather than wrapping.
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error == std::errc() && stop == end && value >= low && value <= high)
                return {};
            return "'" + text + "' is not allowed: give a whole number from " + range;
        },
        std::to_string(low) + "-" + std::to_string(high));
}

void addRomArguments(CLI::App* command, commands::RomArguments& rom)
{
    // ROM is a required positional argument of every command that reads a ROM.
    command->add_option("ROM", rom.romPath, "the .smc file")->required();
    // The callback runs only when --header is given; otherwise rom.header keeps the value
    // RomArguments starts with. default_str sets only the text help shows.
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
    // This sets rom.force, which import also reads for sheets whose frames disagree.
    command->add_flag("--force", rom.force,
                      "write although --header contradicts the header test (every offset is then 512 bytes off)");
}

// The first word names no command: the message lists the commands there are.
std::optional<std::string> unknownCommand(CLI::App& app, int argc, char** argv)
{
    // With no command word, or an option such as --help or --version first, the parser decides.
    if (argc < 2 || argv[1][0] == '-')
        return std::nullopt;
    const std::string word = argv[1];
    std::string names;
    // An empty filter returns every subcommand in the order added, so the list follows
    // commandTable.
    for (const CLI::App* command : app.get_subcommands({})) {
        if (command->get_name() == word)
            return std::nullopt;
        // The names are joined with commas, giving "info, dump, export, ...".
        names += (names.empty() ? "" : ", ") + command->get_name();
    }
    return "Unknown command '" + word + "'. The commands are: " + names + ".";
}

// These ranges appear only in help text; dump appends backdrops to them.
const char* kindHelp =
    "monster (0-383), esper (0-26), entry (0-414), portrait (0-18), character (0-21), sprite (0-164), vehicles (0)";

const char* keepColorOrderHelp =
    "keep the file's own colour indices and palette order (paletted files only; otherwise refused with the reason)";
const char* ditherHelp = "spread each pixel's colour error over its neighbours (error diffusion)";

// Everything a command line may set; each command reads the part it declared.
struct Arguments {
    // Each command's declare function binds options to these fields by reference, and only the
    // parsed command's run reads them.
    commands::RomArguments rom;
    std::string kind;
    int index = 0;
    std::string file;
    std::string folder;
    std::string output;
    // The format is held without a dot, matching the names --format accepts.
    std::string format = "png";
    // image-info also sets these with default_val, so its help shows the same values.
    int maxColors = 256;
    int maxWidth = 4096;
    int maxHeight = 4096;
    bool keepColorOrder = false;
    std::string colours = "file";
    bool dither = false;
    bool battleSafe = false;
    int maxColours = 16;
    // This is set by the --max-colours callback, so an explicit 16 still counts as given.
    bool maxColoursGiven = false;
    bool dryRun = false;
    // frame and pad are bound directly to options; colours is filled in by runImport after its
    // checks.
    commands::ImportOptions importOptions;
    std::string animationName;
    int animationScale = 2;
    AnimationSpeed animationSpeed = AnimationSpeed::Normal;
    std::string original;
    std::string modified;
    std::string patch;
    // This is the --force of apply-patch and expand, which replaces OUTPUT. Commands that write
    // into the ROM use rom.force instead.
    bool force = false;
};

// One command of the tool: its name and summary, the arguments it declares, and what
// it runs once they were parsed.
struct Command {
    const char* name;
    const char* summary;
    // Binds the command's options to Arguments before parsing.
    void (*declare)(CLI::App& command, Arguments& arguments);
    // Runs after the whole line has parsed and returns the exit code.
    int (*run)(Arguments& arguments);
};

void declareKindAndIndex(CLI::App& command, Arguments& a, const std::string& kinds)
{
    // Both are positional and required. INDEX parses as int, so CLI11 refuses a non-number, but
    // its range is not checked here.
    command.add_option("KIND", a.kind, kinds)->required();
    command.add_option("INDEX", a.index, "which picture of that kind")->required();
}

void declareDump(CLI::App& command, Arguments& a)
{
    addRomArguments(&command, a.rom);
    // dump alone also takes backdrops.
    declareKindAndIndex(command, a, std::string(kindHelp) + ", backdrop (0-59)");
}

void declareExport(CLI::App& command, Arguments& a)
{
    addRomArguments(&command, a.rom);
    declareKindAndIndex(command, a, kindHelp);
    command.add_option("FILE", a.file, ".png, .bmp, .pcx or .gif; for portraits and characters also .bin (with a .pal beside it)")
        ->required();
}

void declareExportAll(CLI::App& command, Arguments& a)
{
    addRomArguments(&command, a.rom);
    std::vector<std::string> formatNames;
    // extension + 1 skips the first character of each extension, so names without the dot, like
    // the default png, pass the check.
    for (const PictureFormat& format : pictureFormats())
        formatNames.push_back(format.extension + 1);
    command.add_option("--format", a.format, "one of " + pictureFormatList() + " (png by default)")
        ->check(CLI::IsMember(formatNames));
    command.add_option("DIR", a.folder, "folder that receives monsters/, espers/, portraits/, characters/")->required();
}

void declareImportAll(CLI::App& command, Arguments& a)
{
    // This command writes into the ROM, so --force is offered.
    addWrittenRomArguments(&command, a.rom);
    command.add_option("DIR", a.folder, "folder holding monsters/, espers/, portraits/, characters/")->required();
    command.add_flag("--dry-run", a.dryRun, "run every check and print the report; write nothing");
    command
        .add_option("--colours", a.colours,
                    "for pictures whose colour numbers cannot be kept (not paletted): file (the default), reduce or "
                    "current, as for import")
        ->check(CLI::IsMember({"file", "reduce", "current"}))
        ->default_str("file");
    command.add_flag("--dither", a.dither, std::string(ditherHelp) + "; with --colours reduce or current");
}

int runImportAll(Arguments& a)
{
    // a.colours has passed IsMember, so it is one of file, reduce or current.
    const ColourMode mode = *colourModeNamed(a.colours);
    // Dither only applies when colours are fitted.
    if (a.dither && mode == ColourMode::File)
        return commands::badUsage("--dither goes only with --colours reduce or current");
    // The third field, keeping the file's colour order, is always off for import-all.
    return commands::importAll(a.rom, a.folder, ColourChoice{mode, a.dither, false}, a.dryRun);
}

void declareImport(CLI::App& command, Arguments& a)
{
    addWrittenRomArguments(&command, a.rom);
    // This replaces the --force text from addWrittenRomArguments, since import also reads
    // rom.force when a sheet's frames disagree.
    command.get_option("--force")->description(
        "write although --header contradicts the header test (every offset is then 512 bytes off), or take a "
        "character sheet whose frames changed a tile they share differently (the lowest frame's drawing is kept)");
    declareKindAndIndex(command, a, kindHelp);
    command.add_option("FILE", a.file, ".png, .bmp, .pcx or .gif; for portraits and characters also the .bin/.pal pair")
        ->required();
    command
        .add_option("--colours", a.colours,
                    "file: the file's colours, at most the entry's (the default); reduce: any picture, reduced to "
                    "the entry's colour count on the game's steps (the background colour 0); current: any picture, "
                    "mapped onto the entry's colours, which stay as they are")
        ->check(CLI::IsMember({"file", "reduce", "current"}))
        ->default_str("file");
    command.add_flag("--dither", a.dither, std::string(ditherHelp) + "; with --colours reduce or current");
    command.add_flag("--keep-color-order", a.keepColorOrder,
                     std::string(keepColorOrderHelp) + "; with --colours file only");
    command.add_flag("--battle-safe", a.battleSafe,
                     "reduce to colours 0-11, the ones battle shows, leaving colours 12-15 as they are; with "
                     "--colours reduce, a playable character's whole sheet (0-21, not the fixed-colour 18) only");
    command.add_flag("--pad", a.importOptions.pad,
                     "take a picture smaller than the portrait (40x40) or the sheet (128x120); the rest becomes "
                     "colour 0. Without it such a picture is refused");
    // The value is checked as 0-39. When the option is left out, ImportOptions keeps its own
    // value, and the import code treats a negative frame as no frame.
    command.add_option("--frame", a.importOptions.frame, "character only: take a 16x24 picture into frame N (0-39)")
        ->check(wholeNumberFrom(0, 39));
}

int runImport(Arguments& a)
{
    const ColourMode mode = *colourModeNamed(a.colours);
    // The combination checks run before the ROM or the file is touched, and the first one that
    // fails is reported. For example, --keep-color-order with --colours current names current.
    if (a.keepColorOrder && mode != ColourMode::File)
        return commands::badUsage("--keep-color-order goes only with --colours file, not with --colours " + a.colours);
    if (a.dither && mode == ColourMode::File)
        return commands::badUsage("--dither goes only with --colours reduce or current");
    // --battle-safe needs reduce; with --colours current it is refused here, before the kind is
    // looked at.
    if (a.battleSafe && mode != ColourMode::Reduce)
        return commands::badUsage("--battle-safe goes only with --colours reduce");
    // The choice is built only after the checks, so importPicture sees a consistent combination.
    a.importOptions.colours = ColourChoice{mode, a.dither, a.keepColorOrder, a.battleSafe};
    return commands::importPicture(a.rom, a.kind, a.index, a.file, a.importOptions);
}

void declareImageInfo(CLI::App& command, Arguments& a)
{
    command.add_option("FILE", a.file, "the picture: .png, .bmp, .pcx or .gif")->required();
    // default_val sets the field as well as the help text.
    command.add_option("--max-colors", a.maxColors, "colour limit")->default_val(256);
    command.add_option("--max-width", a.maxWidth, "width limit")->default_val(4096);
    command.add_option("--max-height", a.maxHeight, "height limit")->default_val(4096);
    command.add_flag("--keep-color-order", a.keepColorOrder, keepColorOrderHelp);
}

void declareConvert(CLI::App& command, Arguments& a)
{
    command.add_option("IN", a.file, "the picture to read")->required();
    command.add_option("OUT", a.output, ".png, .bmp, .pcx or .gif")->required();
    command
        .add_option("--colours", a.colours,
                    "file: the picture's own colours, 16 at most (the default); reduce: any picture, reduced to "
                    "--max-colours on the game's steps, colour 0 the background (transparent pixels, else the "
                    "top-left pixel's colour)")
        ->check(CLI::IsMember({"file", "reduce"}))
        ->default_str("file");
    // A callback is used so that maxColoursGiven records the option was given. default_str only
    // shows 16 in help; the field's own 16 is the value used.
    command
        .add_option_function<int>(
            "--max-colours",
            [&a](int colours) {
                a.maxColours = colours;
                a.maxColoursGiven = true;
            },
            "colours after reduce, colour 0 included (2-16)")
        ->check(wholeNumberFrom(2, 16))
        ->default_str("16");
    command.add_flag("--dither", a.dither, std::string(ditherHelp) + "; with --colours reduce");
}

int runConvert(Arguments& a)
{
    const ColourMode mode = *colourModeNamed(a.colours);
    // In file mode even --max-colours 16 is refused, since maxColoursGiven tells it apart from the
    // default.
    if (mode == ColourMode::File && (a.maxColoursGiven || a.dither))
        return commands::badUsage("--max-colours and --dither go only with --colours reduce");
    return commands::convert(a.file, a.output, mode, a.maxColours, a.dither);
}

void declareExportPalette(CLI::App& command, Arguments& a)
{
    addRomArguments(&command, a.rom);
    declareKindAndIndex(command, a, kindHelp);
    command
        .add_option("FILE", a.file,
                    ".pal (JASC-PAL), .gpl (GIMP), .act (Adobe colour table), .hex (RRGGBB lines) or .bgr (the "
                    "game's colour words)")
        ->required();
}

void declareImportPalette(CLI::App& command, Arguments& a)
{
    addWrittenRomArguments(&command, a.rom);
    declareKindAndIndex(command, a, kindHelp);
    command
        .add_option("FILE", a.file,
                    "a JASC-PAL or RIFF .pal, GIMP .gpl, Adobe .act, .hex or game colour word file, recognised by "
                    "its content")
        ->required();
}

// The keys match the IsMember check on --speed, so at() finds each accepted word.
const std::map<std::string, AnimationSpeed> animationSpeeds = {
    {"slow", AnimationSpeed::Slow}, {"normal", AnimationSpeed::Normal}, {"fast", AnimationSpeed::Fast}};

void declareExportAnimation(CLI::App& command, Arguments& a)
{
    addRomArguments(&command, a.rom);
    // There is no KIND here; the index alone names a character or a sprite set.
    command.add_option("INDEX", a.index, "the character (0-21) or sprite set (0-164)")->required();
    command
        .add_option("NAME", a.animationName,
                    "walk-down, walk-up, walk-left, walk-right, kneeling, attack, hit, battle-stance, battle-walk, "
                    "arms-raised, casting, dead or object-frames (a set that shows none of an animation's poses plays its own)")
        ->required();
    command.add_option("OUT", a.file, "the .gif to write")->required();
    // The value is checked as 1-8, and default_val writes 2, as the field already holds.
    command.add_option("--scale", a.animationScale, "each pixel as N x N pixels (1-8)")
        ->check(wholeNumberFrom(1, 8))
        ->default_val(2);
    command
        .add_option_function<std::string>(
            "--speed", [&a](const std::string& speed) { a.animationSpeed = animationSpeeds.at(speed); },
            "slow (half the game's pace), normal (a frame every 8 of the game's 60 a second) or fast (double)")
        ->check(CLI::IsMember({"slow", "normal", "fast"}))
        ->default_str("normal");
}

void declareMakePatch(CLI::App& command, Arguments& a)
{
    command.add_option("ORIGINAL", a.original, "the unmodified ROM")->required();
    command.add_option("MODIFIED", a.modified, "the edited ROM")->required();
    // The extension decides the patch format.
    command.add_option("PATCH", a.patch, "the patch to write: .bps or .ips chooses the format")->required();
}

void declareApplyPatch(CLI::App& command, Arguments& a)
{
    command.add_option("PATCH", a.patch, "the .bps or .ips patch")->required();
    command.add_option("ORIGINAL", a.original, "the ROM the patch was made for")->required();
    command.add_option("OUTPUT", a.output, "the patched ROM to write (a new file, not ORIGINAL)")->required();
    // This fills a.force, not rom.force, and lets OUTPUT be replaced.
    command.add_flag("--force", a.force, "replace OUTPUT when it exists");
}

void declareExpand(CLI::App& command, Arguments& a)
{
    addRomArguments(&command, a.rom);
    command.add_option("OUTPUT", a.output, "the expanded ROM to write (a new file, not ROM)")->required();
    // The same a.force is passed to expand as replaceOutput; this command has no header --force.
    command.add_flag("--force", a.force, "replace OUTPUT when it exists");
}

// The commands in the order --help lists them.
const Command commandTable[] = {
    {"info", "header, file size, slots, free space and mold counts",
     [](CLI::App& c, Arguments& a) { addRomArguments(&c, a.rom); }, [](Arguments& a) { return commands::info(a.rom); }},
    {"dump", "print a decoded picture as text", declareDump,
     [](Arguments& a) { return commands::dump(a.rom, a.kind, a.index); }},
    {"export", "write a picture as the editor's Export does", declareExport,
     [](Arguments& a) { return commands::exportPicture(a.rom, a.kind, a.index, a.file); }},
    {"export-all", "every monster, esper, portrait and character as a picture file", declareExportAll,
     [](Arguments& a) { return commands::exportAll(a.rom, a.folder, a.format); }},
    {"import-all",
     "bring a folder laid out as export-all writes it back into the ROM: every picture that differs from what the "
     "ROM shows, all checked first, then one save (nothing is written when any file is refused)",
     declareImportAll, runImportAll},
    {"import", "import a picture as the editor does and save into the ROM", declareImport, runImport},
    {"image-info", "read a picture file and print what was read", declareImageInfo,
     [](Arguments& a) { return commands::imageInfo(a.file, a.maxColors, a.maxWidth, a.maxHeight, a.keepColorOrder); }},
    {"convert",
     "read a picture (16 colours at most, or any with --colours reduce) and write it by OUT's extension",
     declareConvert, runConvert},
    {"export-palette", "write the colours of a picture as a palette file", declareExportPalette,
     [](Arguments& a) { return commands::exportPalette(a.rom, a.kind, a.index, a.file); }},
    {"import-palette", "put a palette file's colours into a picture's palette and save into the ROM",
     declareImportPalette, [](Arguments& a) { return commands::importPalette(a.rom, a.kind, a.index, a.file); }},
    {"export-animation", "a character's walk cycle or pose as a looping GIF, at the game's pace",
     declareExportAnimation,
     [](Arguments& a) {
         // All six values go straight through; scale and speed were checked by their options.
         return commands::exportAnimation(a.rom, a.index, a.animationName, a.file, a.animationScale, a.animationSpeed);
     }},
    {"make-patch",
     "write a patch that turns ORIGINAL into MODIFIED (BPS on the images without copier header, IPS on the files as "
     "they are)",
     declareMakePatch, [](Arguments& a) { return commands::makePatch(a.original, a.modified, a.patch); }},
    {"expand",
     "make the game as sold (3 MiB) an expanded 4 MiB ROM in OUTPUT: monster graphics to F2/0000, molds to bank F1, "
     "the code patched to match, the checksum kept right",
     declareExpand, [](Arguments& a) { return commands::expand(a.rom, a.output, a.force); }},
    {"apply-patch",
     "apply a BPS or IPS patch to ORIGINAL and write the result to OUTPUT; everything is checked before OUTPUT is "
     "written",
     declareApplyPatch, [](Arguments& a) { return commands::applyPatch(a.patch, a.original, a.output, a.force); }},
};

// "vehicles" names one picture: "export ROM vehicles FILE" means "vehicles 0".
std::vector<std::string> withVehiclesIndex(std::vector<std::string> words)
{
    // These are the commands that take KIND INDEX after the ROM.
    static const std::set<std::string> kindCommands = {"dump", "export", "import", "export-palette", "import-palette"};
    // Program, command, ROM and kind need four words, so a shorter line is left as it is.
    if (words.size() < 4 || !kindCommands.count(words[1]))
        return words;
    const auto isNumber = [](const std::string& word) {
        return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Words 0-2 are program, command and ROM, so the search starts at 3. "export game.smc vehicles
    // out.png" becomes "export game.smc vehicles 0 out.png", while "vehicles 0" is left alone.
    for (size_t i = 3; i < words.size(); ++i) {
        // A word after one starting with '-' is taken as that option's value, not a kind.
        if (words[i] == "vehicles" && words[i - 1].rfind("-", 0) != 0 &&
            (i + 1 == words.size() || !isNumber(words[i + 1]))) {
            // Only the first match gets an index; the cast gives the iterator a signed offset.
            words.insert(words.begin() + long(i) + 1, "0");
            break;
        }
    }
    return words;
}

// Returns the exit code when parsing ends the run (help, version or an error), and -1 when a
// command should run. Every exit code is 0 or more, so -1 cannot be mistaken for one.
int parse(CLI::App& app, int argc, char** argv)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the error, but the code returned is always the bad-usage code, whatever
        // app.exit answers.
        app.exit(error);
        return commands::exitUsage;
    }
    return -1;
}


int run(int argc, char** argv)
{
    CLI::App app{"quillfern-cli: read, export and import the graphics of a Final Fantasy III ROM (.smc), and share "
                 "the work as a patch.\n"
                 "Exit codes: 0 success, 1 refused or failed (message on stderr), 2 bad usage."};
    // Exactly one command must be given.
    app.require_subcommand(1);
    // A path such as /tmp/game.smc is a path on every system, never an option.
    app.allow_windows_style_options(false);
    // The version flag is handled in parse as CallForVersion, printing this notice.
    app.set_version_flag("--version", versionNotice("quillfern-cli", libraryVersions()),
                         "print the version, the licence and the libraries' versions, and exit");
    // One Arguments serves all commands; it lives until run returns, as the options bound to it
    // need.
    Arguments arguments;
    // Each subcommand is paired with its table entry, so the one that parsed can be run after
    // parsing.
    std::vector<std::pair<CLI::App*, const Command*>> declared;
    for (const Command& command : commandTable) {
        // Subcommands are added in table order, which is the order --help lists.
        CLI::App* subcommand = app.add_subcommand(command.name, command.summary);
        command.declare(*subcommand, arguments);
        declared.emplace_back(subcommand, &command);
    }
    // This runs before parsing, so an unknown first word gets the list of commands rather than the
    // parser's own message.
    if (const std::optional<std::string> unknown = unknownCommand(app, argc, argv))
        return commands::badUsage(*unknown);
    // A value of 0 or more means help, version or an error has already decided the exit code.
    if (const int stopped = parse(app, argc, argv); stopped >= 0)
        return stopped;
    // The first subcommand that parsed runs, with the shared arguments.
    for (const auto& [subcommand, command] : declared)
        if (subcommand->parsed())
            return command->run(arguments);
    // No command parsed, so this is bad usage.
    return commands::exitUsage;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Messages name files in UTF-8, as the paths came.
    ::SetConsoleOutputCP(CP_UTF8);
#endif
    // The vehicles rewrite is applied to the words before CLI11 sees them.
    std::vector<std::string> words = withVehiclesIndex(commandLineWords(argc, argv));
    std::vector<char*> wordPointers;
    // These are pointers into words, which outlives run, so they stay valid throughout.
    for (std::string& word : words)
        wordPointers.push_back(word.data());
    // The list ends with a null pointer like argv; the count passed to run leaves it out.
    wordPointers.push_back(nullptr);
    return run(int(words.size()), wordPointers.data());
}
