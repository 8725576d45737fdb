#pragma once

#include <string>

#include "cli/rom_session.h"
#include "image/colour_choice.h"
#include "rom/characters/character_animation.h"

// Each command returns the process exit code: 0 success, 1 refused or failed (the
// message is on stderr), 2 bad usage.
namespace commands {

struct RomArguments {
    std::string romPath;
    HeaderChoice header = HeaderChoice::Auto;
    // A command that writes goes on although --header contradicts the header test.
    bool force = false;
};

int info(const RomArguments& rom);
int dump(const RomArguments& rom, const std::string& kind, int index);
int exportPicture(const RomArguments& rom, const std::string& kind, int index, const std::string& file);
// format: png, bmp, pcx or gif.
int exportAll(const RomArguments& rom, const std::string& folder, const std::string& format);
// A folder laid out as export-all writes it, back into the ROM: only the pictures
// that differ from what the ROM shows, all checked before one all-or-nothing save;
// a dry run checks and reports without writing.
int importAll(const RomArguments& rom, const std::string& folder, const ColourChoice& colours, bool dryRun);
struct ImportOptions {
    // The picture's colours: the file's as they are (in its own colour order with
    // keepFileOrder: a file that cannot keep it is refused with the reason, never read
    // another way), reduced to the entry's colour count, or mapped onto the entry's
    // colours; a reduced or mapped picture's colour count and error are printed.
    ColourChoice colours;
    // Take a picture smaller than a portrait or a sheet, the rest colour 0; without
    // it such a picture is refused, since it would blank the rest.
    bool pad = false;
    // A character's frame (0-39) to take a 16x24 picture into; -1 = the whole sheet.
    int frame = -1;
};
int importPicture(const RomArguments& rom, const std::string& kind, int index, const std::string& file,
                  const ImportOptions& options);
int imageInfo(const std::string& file, int maxColors, int maxWidth, int maxHeight, bool keepColourOrder);
// File: a picture of 16 colours at most, written as it is. Reduce: any picture,
// reduced to maxColours (colour 0 the background, as an import reduces), then written.
int convert(const std::string& input, const std::string& output, ColourMode mode, int maxColours, bool dither);
// The format follows PATCH's extension (.bps or .ips).
int makePatch(const std::string& original, const std::string& modified, const std::string& patch);
// An existing OUTPUT is refused unless force is set.
int applyPatch(const std::string& patch, const std::string& original, const std::string& output, bool force);
// The game as sold (3 MiB) as an expanded 4 MiB ROM written to OUTPUT, all or nothing;
// an existing OUTPUT is refused unless replaceOutput is set, the ROM itself always.
int expand(const RomArguments& rom, const std::string& output, bool replaceOutput);
// The colours of a picture as a palette file of the kind FILE's extension names, and
// a palette file's colours (recognised by content) into the picture's palette, saved
// as import saves.
// A character's animation (walk-down, ..., see characterAnimations) as a looping GIF,
// each frame scale times its size, at the speed's pace.
int exportAnimation(const RomArguments& rom, int index, const std::string& name, const std::string& file, int scale,
                    AnimationSpeed speed);
int exportPalette(const RomArguments& rom, const std::string& kind, int index, const std::string& file);
int importPalette(const RomArguments& rom, const std::string& kind, int index, const std::string& file);

} // namespace commands
