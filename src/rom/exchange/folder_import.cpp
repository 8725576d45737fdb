#include "rom/exchange/folder_import.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "file/utf8_path.h"
#include "image/file_error.h"
#include "image/game_colour.h"
#include "image/import_message.h"
#include "image/load_image_file.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/document/game_data.h"
#include "rom/exchange/conflict_groups.h"
#include "rom/exchange/entry_colour_numbers.h"
#include "rom/exchange/import_target.h"
#include "rom/exchange/kind_pictures.h"
#include "rom/exchange/monster_pictures.h"
#include "rom/exchange/load_picture_for_import.h"
#include "rom/exchange/raw_pair.h"
#include "rom/monsters/monster_set.h"
#include "rom/portraits/portrait_set.h"

std::string FolderImportReport::summary(Tense tense) const
{
    const size_t count = imported.size();
    const char* verb = tense == Tense::Done ? " imported, " : tense == Tense::Pending ? " to import, " : " would be imported, ";
    return std::to_string(count) + (count == 1 ? " picture" : " pictures") + verb + std::to_string(unchanged) +
           " unchanged";
}

const char* FolderImportReport::importedWord(Tense tense)
{
    return tense == Tense::Done ? "imported" : tense == Tense::Pending ? "to import" : "would import";
}

namespace {

bool monsterKind(PictureKind kind)
{
    return kind == PictureKind::Monster || kind == PictureKind::Esper;
}

int monsterEntry(const FolderPicture& file)
{
    return MonsterPictures::entryOf(file.kind, file.index);
}

// The pictures of the file's kind in the sets.
std::unique_ptr<KindPictures> picturesOf(FolderImportSets sets, const FolderPicture& file)
{
    return editedKindPictures(file.kind, sets);
}

bool sameColour(RgbColor a, RgbColor b)
{
    return gameWordOf(a) == gameWordOf(b);
}

// The file holds the picture shown: the same size, colour numbers and colours, as
// many as the shown picture has. A file may carry unused colours after them, or
// fewer: an import takes the entries a file does not fill as the reader left them
// (black), so they are compared as such.
bool samePicture(const IndexedImage& held, const IndexedImage& shown)
{
    if (held.width != shown.width || held.height != shown.height || held.pixels != shown.pixels)
        return false;
    for (int i = 0; i < shown.colorCount; ++i)
        if (!sameColour(held.palette[size_t(i)], shown.palette[size_t(i)]))
            return false;
    return true;
}

// The same colour at every pixel, whatever numbers the colours have.
bool sameAppearance(const IndexedImage& held, const IndexedImage& shown)
{
    if (held.width != shown.width || held.height != shown.height)
        return false;
    for (int y = 0; y < held.height; ++y)
        for (int x = 0; x < held.width; ++x)
            if (!sameColour(held.palette[held.pixel(x, y)], shown.palette[shown.pixel(x, y)]))
                return false;
    return true;
}

// A raw pair as the folder holds it: the tiles, and the colour words when a .pal the
// entry takes lies beside them.
struct RawPair {
    std::vector<uint8_t> tiles;
    std::optional<std::vector<uint8_t>> words;
};

// How a file of the entry's raw pair is read, beside the pair's size: what its tiles
// are called, and whether a .pal beside them is taken.
struct RawShape {
    const char* tilesName = "";
    bool takesColours = false;
};

// What one entry shows, in the form its folder file holds: the exported picture, or
// the raw pair (tiles, then the colour words).
struct Look {
    IndexedImage picture;
    RawPair raw;
    RawShape rawShape;
};

Look lookOf(FolderImportSets sets, const FolderPicture& file)
{
    Look look;
    if (!file.rawPair) {
        look.picture = picturesOf(sets, file)->exportedPicture(file.index);
        return look;
    }
    RawPairBytes pair = picturesOf(sets, file)->rawPair(file.index);
    look.rawShape = {pair.tilesName, pair.takesColours};
    look.raw.tiles = std::move(pair.tiles);
    look.raw.words = std::move(pair.words);
    return look;
}

// The picture on a side x side canvas, colour 0 where it does not reach. A monster's
// export is the block of tiles its mold stores, so the same graphic comes out wider or
// narrower as blank tiles at its edges are stored or not; on the canvas they compare
// equal, as they store equal.
IndexedImage onCanvas(const IndexedImage& picture, int side)
{
    IndexedImage canvas;
    canvas.width = std::max(side, picture.width);
    canvas.height = std::max(side, picture.height);
    canvas.colorCount = picture.colorCount;
    canvas.palette = picture.palette;
    canvas.pixels.assign(size_t(canvas.width) * size_t(canvas.height), 0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            canvas.setPixel(x, y, picture.pixel(x, y));
    return canvas;
}

constexpr int largeMonsterSide = 128;
constexpr int smallMonsterSide = 64;

bool sameLook(const Look& a, const Look& b, bool monster)
{
    if (a.raw.tiles != b.raw.tiles || a.raw.words != b.raw.words)
        return false;
    if (a.picture.colorCount != b.picture.colorCount)
        return false;
    if (monster)
        return samePicture(onCanvas(a.picture, largeMonsterSide), onCanvas(b.picture, largeMonsterSide));
    return samePicture(a.picture, b.picture);
}

bool sameWords(const std::vector<uint8_t>& held, const std::vector<uint8_t>& shown)
{
    return raw_pair::colourWords(raw_pair::coloursFromWords(held)) == shown;
}

ImportTarget targetOf(FolderImportSets sets, const FolderPicture& file)
{
    return picturesOf(sets, file)->importTarget(file.index);
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// One file of the folder on its way through the checks.
struct FileCheck {
    const FolderPicture* file = nullptr;
    bool refused = false;
    bool changed = false;
    bool imported = false;
    // Why the file was refused: the first reason found, or the files of its conflict
    // group it must agree with.
    std::string reason;
    // What the file holds, kept for the import.
    IndexedImage picture;
    // What the entry shows before the import, then (for a changed file) right after it:
    // what it must still show once every file is in and saved.
    Look expected;
};

// Reads a raw pair the way the sets' raw import reads it, so that what is compared is
// what would be imported: tiles of the size the entry holds.
std::optional<RawPair> readRawPair(const FolderPicture& file, const Look& expected, std::string& reason)
{
    const RawShape& shape = expected.rawShape;
    const std::string binPath = utf8FromPath(file.path);
    const std::string palPath = raw_pair::paletteFileName(binPath);
    RawPair pair;
    raw_pair::Read tiles = raw_pair::readExactly(binPath, expected.raw.tiles.size(), shape.tilesName);
    if (!tiles.ok) {
        reason = tiles.reason;
        return std::nullopt;
    }
    pair.tiles = std::move(tiles.bytes);
    std::error_code error;
    const bool hasPalette = shape.takesColours && std::filesystem::exists(std::filesystem::symlink_status(pathFromUtf8(palPath), error));
    if (!hasPalette)
        return pair;
    raw_pair::Read words = raw_pair::readExactly(palPath, raw_pair::paletteFileSize, "16 colour words");
    if (!words.ok) {
        reason = words.reason;
        return std::nullopt;
    }
    pair.words = std::move(words.bytes);
    return pair;
}

class FolderImporter {
public:
    FolderImporter(FolderImportSets sets, RomImage& rom, const ColourChoice& colours)
        : sets_(sets), rom_(rom), colours_(colours)
    {
    }

    FolderImportReport run(const PictureFolderScan& scan)
    {
        report_.ignored = scan.ignored;
        checks_.reserve(scan.pictures.size());
        for (const FolderPicture& file : scan.pictures)
            checks_.push_back(compareWithEntry(file));
        for (FileCheck& check : checks_)
            if (check.changed && !check.refused)
                importInto(check);
        if (report_.monstersChanged || report_.portraitsChanged || report_.charactersChanged)
            saveAndCompare();
        for (const FileCheck& check : checks_) {
            if (check.refused) {
                report_.refused.push_back({check.file->shownName, check.reason});
                continue;
            }
            if (check.changed)
                report_.imported.push_back(check.file->shownName);
            else
                ++report_.unchanged;
        }
        return std::move(report_);
    }

private:
    void refuse(FileCheck& check, const std::string& reason)
    {
        if (!check.refused)
            check.reason = reason;
        check.refused = true;
    }

    FileCheck compareWithEntry(const FolderPicture& file)
    {
        FileCheck check;
        check.file = &file;
        check.expected = lookOf(sets_, file);
        if (file.rawPair)
            compareRawPair(check);
        else
            comparePicture(check);
        return check;
    }

    void compareRawPair(FileCheck& check)
    {
        const FolderPicture& file = *check.file;
        std::string reason;
        const std::optional<RawPair> pair = readRawPair(file, check.expected, reason);
        if (!pair) {
            refuse(check, reason);
            return;
        }
        const RawPair& shown = check.expected.raw;
        const std::vector<uint8_t> tiles = picturesOf(sets_, file)->asSaved(file.index, pair->tiles);
        check.changed = tiles != shown.tiles || (pair->words && !sameWords(*pair->words, *shown.words));
    }

    // A paletted file is compared and imported with its own colour numbers; any
    // other picture by its colours, taken in the chosen way.
    void comparePicture(FileCheck& check)
    {
        const std::string path = utf8FromPath(check.file->path);
        const ImportTarget target = targetOf(sets_, *check.file);
        const ImportLimits& limits = target.limits;
        const FileOrderLoad ordered =
            LoadImageFileKeepingColourOrder(check.picture, path, limits.maxColours, limits.maxWidth, limits.maxHeight);
        bool sameAsShown = false;
        if (ordered.kept()) {
            sameAsShown = heldAsShown(check, samePicture);
            // The entry's colours in another order (a program that rewrote the file
            // sorted them) keep the entry's numbers: no palette another entry shares
            // changes.
            if (!sameAsShown && keepEntryColourNumbers(check.picture, target))
                sameAsShown = heldAsShown(check, sameAppearance);
            putOnGameColours(check.picture);
        } else if (ordered.fileResult != ImageFileResult::Ok) {
            refuse(check, fileFailure(ordered.fileResult, path, limits));
            return;
        } else {
            ColourChoice choice = colours_;
            choice.keepFileOrder = false;
            PictureForImport loaded = loadPictureForImport(path, target, choice);
            if (loaded.fileResult != ImageFileResult::Ok) {
                refuse(check, fileFailure(loaded.fileResult, path, limits));
                return;
            }
            if (!loaded.ok()) {
                refuse(check, loaded.reason);
                return;
            }
            check.picture = std::move(loaded.picture);
            sameAsShown = heldAsShown(check, sameAppearance);
        }
        if (sameAsShown)
            return;
        if (limits.blanksPartOfTarget(check.picture.width, check.picture.height)) {
            refuse(check, "The picture is " + sizeText(check.picture.width, check.picture.height) +
                              ", smaller than the " + limits.targetName + " (" +
                              sizeText(limits.fullWidth, limits.fullHeight) + "): the rest would become blank.");
            return;
        }
        check.changed = true;
    }

    // Compares the file's picture with what its entry shows. A monster's picture is
    // compared on the entry's canvas, when it asks for the entry's size (a picture
    // larger than 64 in either direction is stored large).
    bool heldAsShown(const FileCheck& check, bool (*same)(const IndexedImage&, const IndexedImage&)) const
    {
        const IndexedImage& held = check.picture;
        const IndexedImage& shown = check.expected.picture;
        if (!monsterKind(check.file->kind))
            return same(held, shown);
        const bool large = sets_.monsters.graphic(monsterEntry(*check.file)).isLarge();
        const bool heldLarge = held.width > smallMonsterSide || held.height > smallMonsterSide;
        if (heldLarge != large)
            return false;
        const int side = large ? largeMonsterSide : smallMonsterSide;
        return same(onCanvas(held, side), onCanvas(shown, side));
    }

    static std::string fileFailure(ImageFileResult result, const std::string& path, const ImportLimits& limits)
    {
        if (result == ImageFileResult::CannotOpen)
            return errorOpeningFile(path);
        if (result == ImageFileResult::TooManyColors)
            return tooManyColoursLabel;
        return importFailureMessage(result, limits.maxWidth, limits.maxHeight);
    }

    void importInto(FileCheck& check)
    {
        const FolderPicture& file = *check.file;
        const bool monster = monsterKind(file.kind);
        const Look before = lookOf(sets_, file);
        const bool taken = check.file->rawPair ? importRawPair(check) : importPicture(check);
        if (!taken)
            return;
        Look after = lookOf(sets_, file);
        // A file the entry cannot show exactly (frames of a sheet that disagree on a
        // tile they share) differs from every export, yet its import may change
        // nothing: it counts as unchanged then.
        if (sameLook(after, check.expected, monster)) {
            check.changed = false;
            return;
        }
        markChanged(file.kind);
        // A second file for an entry that asks for the very picture the first gave it
        // is counted once; its entry is still checked to show it after the save.
        const bool entryTakenBefore = !entriesTaken_.insert(entryKey(file)).second;
        const bool givenByAnEarlierFile = entryTakenBefore && sameLook(after, before, monster);
        check.expected = std::move(after);
        if (givenByAnEarlierFile) {
            check.changed = false;
            return;
        }
        check.imported = true;
    }

    bool importRawPair(FileCheck& check)
    {
        const FolderPicture& file = *check.file;
        const std::string path = utf8FromPath(file.path);
        const OperationResult imported = picturesOf(sets_, file)->importRaw(file.index, path);
        if (!imported.ok)
            refuse(check, imported.message);
        return imported.ok;
    }

    bool importPicture(FileCheck& check)
    {
        const FolderPicture& file = *check.file;
        const std::unique_ptr<KindPictures> pictures = picturesOf(sets_, file);
        const std::string refusal = pictures->refusal(file.index, check.picture);
        const bool taken = refusal.empty() && pictures->takePicture(file.index, check.picture);
        if (!taken)
            refuse(check, refusal.empty() ? "The picture could not be taken." : refusal);
        return taken;
    }

    // The report's flag of `set`, to read or to raise.
    template <class Report>
    static auto& changedFlagIn(Report& report, DataSet set)
    {
        return set == DataSet::Monsters ? report.monstersChanged
               : set == DataSet::Portraits ? report.portraitsChanged
                                           : report.charactersChanged;
    }
    bool& changedFlag(DataSet set) { return changedFlagIn(report_, set); }
    bool changedFlag(DataSet set) const { return changedFlagIn(report_, set); }

    void markChanged(PictureKind kind) { changedFlag(kindInfo(kind).set) = true; }

    bool changedSetOf(PictureKind kind) const { return changedFlag(kindInfo(kind).set); }

    // Saves the changed sets into the image and reads them back: what the pictures of
    // those sets must then show is what the folder asked for.
    void saveAndCompare()
    {
        // Each set is written without being read back into itself, so the sets keep the
        // pictures as imported; the saved state is read into other sets below.
        for (DataSet set : dataSets)
            if (changedFlag(set))
                refuseChangedOnFailure(editedKindPictures(firstKindOf(set), sets_)->write(rom_), set);
        if (anyRefused())
            return;
        // A saved set that cannot be read back cannot be shown to hold what the files
        // ask for: its files are refused rather than written unchecked.
        const OperationResult unreadable = OperationResult::failure("The saved pictures could not be read back.");
        GameData savedData;
        const FolderImportSets saved{savedData.monsters(), savedData.portraits(), savedData.characters()};
        if (report_.monstersChanged && !savedData.loadMonsters(rom_))
            refuseChangedOnFailure(unreadable, DataSet::Monsters);
        if (report_.portraitsChanged && !savedData.loadPortraits(rom_))
            refuseChangedOnFailure(unreadable, DataSet::Portraits);
        if (report_.charactersChanged && !savedData.loadCharacters(rom_))
            refuseChangedOnFailure(unreadable, DataSet::Characters);
        if (anyRefused())
            return;
        std::vector<size_t> lost;
        for (size_t i = 0; i < checks_.size(); ++i) {
            const FileCheck& check = checks_[i];
            if (changedSetOf(check.file->kind) &&
                !sameLook(lookOf(saved, *check.file), check.expected, monsterKind(check.file->kind)))
                lost.push_back(i);
        }
        refuseConflicts(lost);
    }

    bool anyRefused() const
    {
        return std::any_of(checks_.begin(), checks_.end(), [](const FileCheck& check) { return check.refused; });
    }

    void refuseChangedOnFailure(const OperationResult& saved, DataSet set)
    {
        if (saved.ok)
            return;
        for (FileCheck& check : checks_)
            if (check.changed && !check.refused && kindInfo(check.file->kind).set == set)
                refuse(check, saved.message);
    }

    // The files whose entries lost what they ask for to the other files: each is
    // refused with the files it must agree with (another file for the same entry, or
    // one for an entry sharing its graphics or palette), one group reported once.
    void refuseConflicts(const std::vector<size_t>& lost)
    {
        if (lost.empty())
            return;
        ConflictGroups groups(checks_.size());
        for (size_t i = 0; i < checks_.size(); ++i)
            if (checks_[i].imported)
                groups.addTaken(i, sharedKeys(*checks_[i].file));
        for (size_t i : lost)
            if (!groups.joinLost(i, sharedKeys(*checks_[i].file)))
                refuse(checks_[i], "After the import together with the other files, its entry no longer shows this "
                                   "picture.");
        for (const std::vector<size_t>& group : groups.groups())
            refuseGroup(group);
    }

    // Each file names the others of its group; in a group of more than two, the first
    // file names them all and the others name the first, so the report grows with the
    // files and not with their pairs. Where only some files changed, the report says
    // which and how the folder can agree.
    void refuseGroup(const std::vector<size_t>& group)
    {
        std::vector<std::string> changed;
        for (size_t i : group)
            if (checks_[i].changed)
                changed.push_back(checks_[i].file->shownName);
        const std::string hint = agreementHint(changed, group.size());
        FileCheck& first = checks_[group.front()];
        std::string firstText;
        for (size_t n = 1; n < group.size(); ++n)
            firstText += (n == 1 ? "" : "; ") + partnerText(first, checks_[group[n]]);
        setConflict(first, firstText, hint);
        for (size_t n = 1; n < group.size(); ++n) {
            std::string text = partnerText(checks_[group[n]], first);
            if (group.size() > 2)
                text += " and " + std::to_string(group.size() - 2) + " other files listed with it";
            setConflict(checks_[group[n]], text, hint);
        }
    }

    void setConflict(FileCheck& check, const std::string& partners, const std::string& hint)
    {
        check.reason = "Conflicts with " + partners + ": the files ask for different results." + hint;
        check.refused = true;
    }

    std::string partnerText(const FileCheck& check, const FileCheck& other) const
    {
        const std::string shared = sharedPart(*check.file, *other.file);
        return other.file->shownName + " (" + (shared.empty() ? "joined through the other files" : shared) + ")";
    }

    // Names at most three changed files: enough to find the edit.
    static std::string agreementHint(const std::vector<std::string>& changed, size_t groupSize)
    {
        if (changed.empty() || changed.size() == groupSize)
            return std::string();
        constexpr size_t named = 3;
        std::string names;
        for (size_t i = 0; i < changed.size() && i < named; ++i)
            names += (i == 0 ? "" : ", ") + changed[i];
        if (changed.size() > named)
            names += " and " + std::to_string(changed.size() - named) + " more";
        return " Only " + names + (changed.size() == 1 ? " was" : " were") +
               " changed: edit the other files alike, or give the entry a picture or palette of its own in the "
               "editor (New Image) first.";
    }

    // What an entry shares with others, as keys (see KindPictures::sharedKeys).
    std::vector<uint64_t> sharedKeys(const FolderPicture& file) const
    {
        return picturesOf(sets_, file)->sharedKeys(file.index);
    }

    // What two entries have in common, as the user is told; empty for nothing.
    std::string sharedPart(const FolderPicture& a, const FolderPicture& b) const
    {
        if (kindInfo(a.kind).set != kindInfo(b.kind).set)
            return std::string();
        return picturesOf(sets_, a)->sharedPart(a.index, b.kind, b.index);
    }

    // The entry a file is for, as one number for the set of entries taken.
    static int entryKey(const FolderPicture& file)
    {
        return int(kindInfo(file.kind).set) * 1024 + setEntryOf(file.kind, file.index);
    }

    FolderImportSets sets_;
    std::set<int> entriesTaken_;
    RomImage& rom_;
    ColourChoice colours_;
    std::vector<FileCheck> checks_;
    FolderImportReport report_;
};

} // namespace

FolderImportReport importPictureFolder(const PictureFolderScan& scan, FolderImportSets sets, RomImage& rom,
                                       const ColourChoice& colours)
{
    return FolderImporter(sets, rom, colours).run(scan);
}
