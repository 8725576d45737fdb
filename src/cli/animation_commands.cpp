// export-animation: a character's walk or pose as a looping GIF.
#include "cli/command_support.h"
#include "image/file_error.h"
#include "image/gif_animation.h"
#include "rom/characters/character_animation.h"

namespace commands {

// Checks the arguments, refuses a target that is the open ROM, reads only the character set, then
// writes the frames as one GIF. Usage errors return before the ROM is opened.
int exportAnimation(const RomArguments& rom, int index, const std::string& name, const std::string& file, int scale,
                    AnimationSpeed speed)
{
    // The index is checked against the sprite kind's count; backdrops are refused.
    const ArgumentKindInfo* kind = checkedKind("sprite", index, false);
    if (!kind)
        return exitUsage;
    const CharacterAnimation* animation = findCharacterAnimation(name);
    if (!animation)
        return badUsage("NAME: unknown animation '" + name + "'. The animations are: " + characterAnimationNames() +
                        ".");
    if (refusedAsOpenRom(rom, file))
        return exitFailure;
    // ArgumentKind::Character selects the set the character pictures live in, which is the only
    // set read here.
    std::unique_ptr<GameDocument> opened = openRomWithData(rom, RomUse::Read, ArgumentKind::Character);
    if (!opened)
        return exitFailure;
    const std::vector<IndexedImage> pictures =
        animationPictures(opened->sets().characters(), index, *animation, scale);
    if (!writeAnimatedGif(pictures, animationFrameCentiseconds(speed), file))
        return failure(errorWritingFile(file));
    return exitSuccess;
}

} // namespace commands
