#pragma once

#include <string>
#include <vector>

#include "image/colour_choice.h"
#include "rom/exchange/kind_pictures.h"
#include "rom/exchange/picture_folder.h"

class CharacterSpriteSet;
class MonsterSet;
class PortraitSet;
class RomImage;

// The three sets a folder is imported into.
using FolderImportSets = EditedSets;

struct FolderImportRefusal {
    std::string file;
    std::string reason;
};

// What an import of a folder did or would do: the pictures it took (by their shown
// names, in folder order), the ones it refused and why, the files it passed over, and
// how many pictures already showed what their entry shows.
struct FolderImportReport {
    std::vector<std::string> imported;
    std::vector<FolderImportRefusal> refused;
    std::vector<std::string> ignored;
    int unchanged = 0;
    bool monstersChanged = false;
    bool portraitsChanged = false;
    bool charactersChanged = false;

    // How the report speaks of the pictures: taken, waiting for the user's Apply, or
    // checked by a dry run that writes nothing.
    enum class Tense { Done, Pending, DryRun };

    bool ok() const { return refused.empty(); }
    // "3 pictures imported, 453 unchanged", "3 pictures to import, ...", "3 pictures
    // would be imported, ...".
    std::string summary(Tense tense = Tense::Done) const;
    // "imported", "to import", "would import": the word before each imported file.
    static const char* importedWord(Tense tense);
};

// Brings a folder's pictures into the sets, checking everything before anything
// counts. A picture is imported only when it differs from what exporting its entry
// would write now (the colour numbers and the colours, compared as the game stores
// colours): a paletted file keeps its own colour numbers, any other file's colours
// are taken as `colours` says. The changed sets are then saved into `rom` and read
// back, which checks the monster graphics space after all imports together, and
// every picture of a changed set is compared with what its entry shows after the
// save: a picture that no longer shows there lost to another file asking for another
// result for the same graphics or palette, and both files are refused.
//
// With a report that is ok(), the sets hold the imported pictures (the monster set
// as the pages hold it, not compacted) and `rom` the saved result. Otherwise both hold
// part of the import and must be thrown away.
FolderImportReport importPictureFolder(const PictureFolderScan& scan, FolderImportSets sets, RomImage& rom,
                                       const ColourChoice& colours);
