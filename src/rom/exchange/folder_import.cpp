#include "rom/exchange/folder_import.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "image/file_error.h"
#include "image/game_colour.h"
#include "image/import_message.h"
#include "image/load_image_file.h"
#include "rom/characters/character_adapter.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/characters/sprite_sheet.h"
#include "rom/exchange/export_pictures.h"
#include "rom/exchange/import_target.h"
#include "rom/exchange/load_picture_for_import.h"
#include "rom/exchange/raw_pair.h"
#include "rom/monsters/monster_adapter.h"
#include "rom/monsters/monster_save_sequence.h"
#include "rom/monsters/monster_set.h"
#include "rom/portraits/portrait_adapter.h"
#include "rom/portraits/portrait_set.h"

std::string FolderImportReport::summary() const
{
    const size_t count = imported.size();
    return std::to_string(count) + (count == 1 ? " picture imported, " : " pictures imported, ") +
           std::to_string(unchanged) + " unchanged";
}

namespace {

bool monsterKind(FolderKind kind)
{
    return kind == FolderKind::Monster || kind == FolderKind::Esper;
}

int monsterEntry(const FolderPicture& file)
{
    return file.kind == FolderKind::Esper ? MonsterSet::monsterCount + file.index : file.index;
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

// What one entry shows, in the form its folder file holds: the exported picture, or
// the raw pair (tiles, then the colour words).
struct Look {
    IndexedImage picture;
    RawPair raw;
};

// A character's tiles as the ROM keeps them: a save writes only the tiles some frame
// shows, so the others read as zero here, in a file's tiles and in the entry's alike.
std::vector<uint8_t> withShownTilesOnly(const CharacterSpriteSet& set, std::vector<uint8_t> tiles)
{
    std::vector<bool> shown(CharacterSprite::tileCount, false);
    for (int frame = 0; frame < CharacterSprite::frameCount; ++frame)
        for (int tile = 0; tile < CharacterSpriteSet::layoutEntries / CharacterSprite::frameCount; ++tile)
            if (const int offset = set.tileOffset(frame, tile); offset >= 0)
                shown[size_t(offset / 32)] = true;
    for (size_t t = 0; t < shown.size() && 32 * t + 32 <= tiles.size(); ++t)
        if (!shown[t])
            std::fill(tiles.begin() + long(32 * t), tiles.begin() + long(32 * t + 32), uint8_t(0));
    return tiles;
}

std::vector<uint8_t> shownTiles(const CharacterSpriteSet& set, int character)
{
    return withShownTilesOnly(set, set.rawTiles(character));
}

Look lookOf(FolderImportSets sets, const FolderPicture& file)
{
    Look look;
    if (!file.rawPair) {
        switch (file.kind) {
        case FolderKind::Monster:
        case FolderKind::Esper: look.picture = monsterExportPicture(sets.monsters.graphic(monsterEntry(file))); break;
        case FolderKind::Portrait: look.picture = portraitPicture(sets.portraits, file.index); break;
        case FolderKind::Character: look.picture = composeSpriteSheet(sets.characters, file.index); break;
        }
        return look;
    }
    if (file.kind == FolderKind::Portrait) {
        const auto& block = sets.portraits.encode(file.index);
        look.raw.tiles.assign(block.begin(), block.end());
        look.raw.words = raw_pair::colourWords(sets.portraits.paletteOf(file.index));
    } else {
        look.raw.tiles = shownTiles(sets.characters, file.index);
        look.raw.words = raw_pair::colourWords(sets.characters.displayPalette(file.index));
    }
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
    switch (file.kind) {
    case FolderKind::Monster:
    case FolderKind::Esper: return monsterImportTarget(sets.monsters.graphic(monsterEntry(file)));
    case FolderKind::Portrait: return portraitImportTarget(sets.portraits, file.index);
    case FolderKind::Character: break;
    }
    return characterImportTarget(sets.characters, file.index);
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
    // Why the file was refused: the first reason found, or the files it conflicts
    // with, each with what the two entries share.
    std::string reason;
    std::vector<std::string> conflicts;
    // What the file holds, kept for the import.
    IndexedImage picture;
    // What the entry shows before the import, then (for a changed file) right after it:
    // what it must still show once every file is in and saved.
    Look expected;
};

// Reads a raw pair the way the sets' raw import reads it, so that what is compared is
// what would be imported.
std::optional<RawPair> readRawPair(const FolderPicture& file, bool takesColours, std::string& reason)
{
    const std::string binPath = file.path.string();
    const std::string palPath = raw_pair::paletteFileName(binPath);
    const bool character = file.kind == FolderKind::Character;
    RawPair pair;
    raw_pair::Read tiles =
        character ? raw_pair::readExactly(binPath, CharacterSprite::graphicsBytes, "a character's tiles")
                  : raw_pair::readExactly(binPath, Portrait::blockSize, "a portrait's tiles");
    if (!tiles.ok) {
        reason = tiles.reason;
        return std::nullopt;
    }
    pair.tiles = std::move(tiles.bytes);
    std::error_code error;
    const bool hasPalette = takesColours && std::filesystem::exists(std::filesystem::symlink_status(palPath, error));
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
        if (report_.monstersChanged)
            sets_.monsters.decodeAll(); // entries sharing a changed slot show it
        if (report_.monstersChanged || report_.portraitsChanged || report_.charactersChanged)
            saveAndCompare();
        for (const FileCheck& check : checks_) {
            if (check.refused) {
                report_.refused.push_back({check.file->shownName, refusalText(check)});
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

    static std::string refusalText(const FileCheck& check)
    {
        if (check.conflicts.empty())
            return check.reason;
        std::string text = "Conflicts with ";
        for (size_t i = 0; i < check.conflicts.size(); ++i)
            text += (i == 0 ? "" : "; ") + check.conflicts[i];
        return text + ": the files ask for different results.";
    }

    static void addConflict(FileCheck& check, const FileCheck& other, const std::string& shared)
    {
        const std::string conflict = other.file->shownName + " (" + shared + ")";
        if (std::find(check.conflicts.begin(), check.conflicts.end(), conflict) == check.conflicts.end())
            check.conflicts.push_back(conflict);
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
        const bool takesColours =
            file.kind == FolderKind::Portrait || !sets_.characters.characters[size_t(file.index)].hasFixedPalette;
        std::string reason;
        const std::optional<RawPair> pair = readRawPair(file, takesColours, reason);
        if (!pair) {
            refuse(check, reason);
            return;
        }
        const RawPair& shown = check.expected.raw;
        const std::vector<uint8_t> tiles =
            file.kind == FolderKind::Character ? withShownTilesOnly(sets_.characters, pair->tiles) : pair->tiles;
        check.changed = tiles != shown.tiles || (pair->words && !sameWords(*pair->words, *shown.words));
    }

    // A paletted file is compared and imported with its own colour numbers; any
    // other picture by its colours, taken in the chosen way.
    void comparePicture(FileCheck& check)
    {
        const std::string path = check.file->path.string();
        const ImportTarget target = targetOf(sets_, *check.file);
        const ImportLimits& limits = target.limits;
        const FileOrderLoad ordered =
            LoadImageFileKeepingColourOrder(check.picture, path, limits.maxColours, limits.maxWidth, limits.maxHeight);
        bool sameAsShown = false;
        if (ordered.kept()) {
            sameAsShown = heldAsShown(check, samePicture);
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
        const bool large = sets_.monsters.graphic(monsterEntry(*check.file)).isLarge;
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
        const bool taken = check.file->rawPair ? importRawPair(check) : importPicture(check);
        if (!taken)
            return;
        Look after = lookOf(sets_, file);
        // A file the entry cannot show exactly (frames of a sheet that disagree on a
        // tile they share) differs from every export, yet its import may change
        // nothing: it counts as unchanged then.
        if (sameLook(after, check.expected, monsterKind(file.kind))) {
            check.changed = false;
            return;
        }
        markChanged(file.kind);
        check.imported = true;
        check.expected = std::move(after);
    }

    bool importRawPair(FileCheck& check)
    {
        const FolderPicture& file = *check.file;
        const std::string path = file.path.string();
        const OperationResult imported = file.kind == FolderKind::Portrait
                                             ? sets_.portraits.importRaw(file.index, path)
                                             : sets_.characters.importRaw(file.index, path);
        if (!imported.ok)
            refuse(check, imported.message);
        return imported.ok;
    }

    bool importPicture(FileCheck& check)
    {
        const FolderPicture& file = *check.file;
        bool taken = true;
        switch (file.kind) {
        case FolderKind::Monster:
        case FolderKind::Esper: {
            taken = MonsterAdapter(sets_.monsters).takePicture(monsterEntry(file), check.picture);
            break;
        }
        case FolderKind::Portrait: taken = PortraitAdapter(sets_.portraits).takePicture(file.index, check.picture); break;
        case FolderKind::Character: CharacterAdapter(sets_.characters).takePicture(file.index, check.picture); break;
        }
        if (!taken) {
            const ImportLimits limits = targetOf(sets_, file).limits;
            refuse(check, importFailureMessage(ImageFileResult::TooLarge, limits.maxWidth, limits.maxHeight));
        }
        return taken;
    }

    void markChanged(FolderKind kind)
    {
        if (monsterKind(kind))
            report_.monstersChanged = true;
        else if (kind == FolderKind::Portrait)
            report_.portraitsChanged = true;
        else
            report_.charactersChanged = true;
    }

    bool changedSetOf(FolderKind kind) const
    {
        if (monsterKind(kind))
            return report_.monstersChanged;
        return kind == FolderKind::Portrait ? report_.portraitsChanged : report_.charactersChanged;
    }

    // Saves the changed sets into the image and reads them back: what the pictures of
    // those sets must then show is what the folder asked for.
    void saveAndCompare()
    {
        auto savedMonsters = std::make_unique<MonsterSet>();
        auto savedPortraits = std::make_unique<PortraitSet>();
        auto savedCharacters = std::make_unique<CharacterSpriteSet>();
        // The monster set is written without being read back into itself, so the sets
        // keep the pictures as imported; the saved state is read into another set below.
        if (report_.monstersChanged)
            refuseChangedOnFailure(writeMonsterSetToRom(sets_.monsters, -1, rom_), FolderKind::Monster);
        if (report_.portraitsChanged)
            refuseChangedOnFailure(sets_.portraits.save(rom_), FolderKind::Portrait);
        if (report_.charactersChanged)
            refuseChangedOnFailure(sets_.characters.save(rom_), FolderKind::Character);
        if (anyRefused())
            return;
        // A saved set that cannot be read back cannot be shown to hold what the files
        // ask for: its files are refused rather than written unchecked.
        const OperationResult unreadable = OperationResult::failure("The saved pictures could not be read back.");
        if (report_.monstersChanged && !savedMonsters->load(rom_))
            refuseChangedOnFailure(unreadable, FolderKind::Monster);
        if (report_.portraitsChanged && !savedPortraits->load(rom_))
            refuseChangedOnFailure(unreadable, FolderKind::Portrait);
        if (report_.charactersChanged && !savedCharacters->load(rom_))
            refuseChangedOnFailure(unreadable, FolderKind::Character);
        if (anyRefused())
            return;
        const FolderImportSets saved{*savedMonsters, *savedPortraits, *savedCharacters};
        for (FileCheck& check : checks_)
            if (changedSetOf(check.file->kind) && !sameLook(lookOf(saved, *check.file), check.expected, monsterKind(check.file->kind)))
                refuseAsConflict(check);
    }

    bool anyRefused() const
    {
        return std::any_of(checks_.begin(), checks_.end(), [](const FileCheck& check) { return check.refused; });
    }

    void refuseChangedOnFailure(const OperationResult& saved, FolderKind kind)
    {
        if (saved.ok)
            return;
        for (FileCheck& check : checks_)
            if (check.changed && !check.refused && monsterKind(check.file->kind) == monsterKind(kind) &&
                (monsterKind(kind) || check.file->kind == kind))
                refuse(check, saved.message);
    }

    // The changed files that may have taken this file's picture or colours: another
    // file for the same entry, or one for an entry that shares its graphics or palette.
    void refuseAsConflict(FileCheck& lost)
    {
        std::vector<std::pair<FileCheck*, std::string>> others;
        for (FileCheck& other : checks_) {
            if (&other == &lost || !other.imported || !sameSet(*other.file, *lost.file))
                continue;
            const std::string shared = sharedPart(*other.file, *lost.file);
            if (!shared.empty())
                others.push_back({&other, shared});
        }
        if (others.empty()) {
            refuse(lost, "After the import together with the other files, its entry no longer shows this picture.");
            return;
        }
        for (auto& [other, shared] : others) {
            addConflict(lost, *other, shared);
            addConflict(*other, lost, shared);
        }
    }

    static bool sameSet(const FolderPicture& a, const FolderPicture& b)
    {
        return monsterKind(a.kind) ? monsterKind(b.kind) : a.kind == b.kind;
    }

    // What two entries of one set have in common, as the user is told; empty for
    // nothing.
    std::string sharedPart(const FolderPicture& a, const FolderPicture& b) const
    {
        if (a.kind == b.kind && a.index == b.index)
            return "both are for the same entry";
        if (monsterKind(a.kind)) {
            const MonsterGraphic& first = sets_.monsters.graphic(monsterEntry(a));
            const MonsterGraphic& second = sets_.monsters.graphic(monsterEntry(b));
            if (first.slotIndex == second.slotIndex)
                return "the two entries share one stored graphic";
            // A 16-colour entry takes two of the 8-colour palettes.
            const int firstEnd = first.paletteIndex + (first.colourCount > 8 ? 2 : 1);
            const int secondEnd = second.paletteIndex + (second.colourCount > 8 ? 2 : 1);
            if (first.paletteIndex < secondEnd && second.paletteIndex < firstEnd)
                return "the two entries share palette colours";
            return std::string();
        }
        if (a.kind == FolderKind::Portrait)
            return sets_.portraits.portrait(a.index).paletteIndex == sets_.portraits.portrait(b.index).paletteIndex
                       ? "the two portraits share one palette"
                       : std::string();
        const CharacterSprite& first = sets_.characters.characters[size_t(a.index)];
        const CharacterSprite& second = sets_.characters.characters[size_t(b.index)];
        if (first.graphicsOffset < second.graphicsOffset + CharacterSprite::graphicsBytes &&
            second.graphicsOffset < first.graphicsOffset + CharacterSprite::graphicsBytes)
            return "the two characters' graphics overlap";
        if (!first.hasFixedPalette && !second.hasFixedPalette && first.paletteIndex == second.paletteIndex)
            return "the two characters share one palette";
        return std::string();
    }

    FolderImportSets sets_;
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
