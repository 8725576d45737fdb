// info, dump and export: reading pictures out of a ROM.
#include <iostream>

#include "file/utf8_path.h"
#include "cli/command_support.h"
#include "cli/picture_dump.h"
#include "image/file_extension.h"
#include "image/write_image_file.h"
#include "rom/backgrounds/backdrops.h"
#include "rom/entry_names.h"
#include "rom/exchange/export_pictures.h"
#include "rom/exchange/folder_export.h"
#include "rom/exchange/kind_pictures.h"
#include "rom/exchange/picture_folder.h"
#include "rom/exchange/raw_pair.h"
#include "rom/characters/sprite_sheet.h"
#include "image/file_error.h"
#include "rom/monsters/monster_layout.h"
#include "rom/snes_checksum.h"

namespace commands {

namespace {

// The entry's own colour count is shown on the meta line and also used for the indexed dump, so an
// 8-colour monster is dumped with 8 colours.
void dumpMonster(std::ostream& out, MonsterSet& set, int entryIndex)
{
    const MonsterGraphic& entry = set.graphic(entryIndex);
    out << " entry=" << entryIndex << " slot=" << entry.slotIndex << " palette=" << entry.paletteIndex
        << " colors=" << int(entry.colourCount()) << " large=" << (entry.isLarge() ? 1 : 0) << " mold=" << entry.moldIndex()
        << " name=" << entry.name << '\n';
    writeIndexedDump(out, entry.picture(), entry.colourCount());
}

// The picture `export` writes for a kind and index, as the editor's Export does.
IndexedImage exportedPicture(const GameData& data, ArgumentKind kind, int index)
{
    // A kind with no picture kind yields an empty IndexedImage rather than an error.
    const std::optional<PictureKind> pictureKind = pictureKindOf(kind);
    if (!pictureKind)
        return IndexedImage();
    // Builds the kind's picture view over the three sets, so the set for this kind must already be
    // loaded in data.
    return kindPictures(*pictureKind, {data.monsters(), data.portraits(), data.characters()})->exportedPicture(index);
}

// Pictures of an earlier export that import-all would read beside the new ones.
void printLeftOverWarning(const std::string& folder, const std::vector<std::string>& leftOver)
{
    // Nothing is printed when the export left nothing behind.
    if (leftOver.empty())
        return;
    // The wording follows the count: one file reads "1 older picture ... remove it", three read "3
    // older pictures ... remove them".
    std::cerr << "Warning: " << folder << " also holds " << leftOver.size()
              << (leftOver.size() == 1 ? " older picture" : " older pictures")
              << " that import-all would read beside the new ones; remove "
              << (leftOver.size() == 1 ? "it" : "them") << " or export into an empty folder:\n";
    for (const std::string& file : leftOver)
        std::cerr << "  " << file << '\n';
}

} // namespace

namespace {

// Where the monster graphics are and how much room they have, and whether the header's
// checksum is right (saves keep a right one right).
void printLayout(const RomImage& image, const MonsterSet& set)
{
    const MonsterLayout& layout = set.layout();
    const int64_t graphicsFree = set.freeSpace();
    const int64_t moldsUsed = int64_t(set.moldBytesUsed());
    std::string why;
    // Detection runs again only for the explanation it writes into why; its return value is not
    // used, and why is printed only for an Assumed layout.
    detectMonsterLayout(image, &why);
    std::cout << "layout: " << layoutKindName(layout.kind);
    if (layout.kind == MonsterLayout::Kind::Assumed)
        std::cout << " expanded (" << why << ")";
    // Offsets are printed in uppercase hex, and std::dec restores decimal for the numbers after
    // them. Used space is capacity minus free space, in int64_t, so a set past its room shows
    // negative free bytes.
    std::cout << '\n'
              << "game version: " << gameVersionName(layout.version) << '\n'
              << "graphics room: " << layout.graphicsCapacity << " bytes at ROM offset 0x" << std::hex
              << std::uppercase << layout.graphicsOffset << std::dec << '\n'
              << "mold room: " << layout.moldCapacity() << " bytes at ROM offset 0x" << std::hex << std::uppercase
              << layout.firstMoldOffset() << std::dec << '\n'
              << "graphics used: " << int64_t(layout.graphicsCapacity) - graphicsFree << " bytes, " << graphicsFree
              << " free\n"
              << "molds used: " << moldsUsed << " bytes, " << int64_t(layout.moldCapacity()) - moldsUsed << " free\n"
              << "checksum: " << (checksumAgrees(image) ? "right" : "not right (saves leave it as it is)") << '\n';
}

} // namespace

namespace {

// The field sprite sets as the pointers place them: how many, how many cannot be
// edited (graphics outside the block), and the vehicles' tiles.
void printFieldSprites(GameData& data, const RomImage& image)
{
    // If the character set does not load, this prints nothing and info still succeeds.
    if (!data.loadCharacters(image))
        return;
    const CharacterSpriteSet& sprites = data.characters();
    int readOnly = 0;
    // Counts the field sets that editable reports false for.
    for (int set = 0; set < CharacterSpriteSet::fieldSetCount; ++set)
        readOnly += sprites.editable(set) ? 0 : 1;
    std::cout << "field sprite sets: " << CharacterSpriteSet::fieldSetCount << '\n'
              << "field sprite sets outside the graphics: " << readOnly << '\n'
              << "vehicle tiles: " << CharacterSpriteSet::vehicleTiles << '\n';
}

} // namespace

int info(const RomArguments& rom)
{
    // Opening for the monster kind loads the monster set; the character set is loaded later by
    // printFieldSprites.
    std::unique_ptr<GameDocument> opened = openRomWithData(rom, RomUse::Read, ArgumentKind::Monster);
    if (!opened)
        return exitFailure;
    const MonsterSet& set = opened->sets().monsters();
    std::cout << "header: " << headerUsedName(opened->image()) << '\n'
              << "size: " << opened->image().size() << '\n'
              << "slots: " << set.slotCount() << '\n'
              << "free space: " << set.freeSpace() << '\n'
              << "small molds: " << set.smallMoldCount() << '\n'
              << "large molds: " << set.largeMoldCount() << '\n';
    printLayout(opened->image(), set);
    printFieldSprites(opened->sets(), opened->image());
    return exitSuccess;
}

int dump(const RomArguments& rom, const std::string& kindName, int index)
{
    const ArgumentKindInfo* kind = checkedKind(kindName, index, true);
    if (!kind)
        return exitUsage;
    std::unique_ptr<GameDocument> opened = openRomWithData(rom, RomUse::Read, kind->kind);
    if (!opened)
        return exitFailure;
    GameData& data = opened->sets();

    // The meta line is left open here, and each case finishes it with its own fields and a newline
    // before the dump.
    std::cout << "meta kind=" << kind->name << " index=" << index;
    switch (kind->kind) {
    case ArgumentKind::Monster:
    case ArgumentKind::Esper:
    case ArgumentKind::Entry: dumpMonster(std::cout, data.monsters(), monsterEntryFor(kind->kind, index)); break;
    case ArgumentKind::Portrait:
        std::cout << " palette=" << int(data.portraits().portrait(index).paletteIndex) << '\n';
        // Portraits are always dumped with 16 colours.
        writeIndexedDump(std::cout, portraitPicture(data.portraits(), index), 16);
        break;
    case ArgumentKind::Character:
    case ArgumentKind::Sprite:
    case ArgumentKind::Vehicles: {
        // Character, sprite and vehicle indexes each map to one sprite entry, whose composed sheet
        // is dumped with 16 colours.
        const int entry = spriteEntryFor(kind->kind, index);
        std::cout << " palette=" << data.characters().paletteNumberOf(entry) << '\n';
        writeIndexedDump(std::cout, composeSpriteSheet(data.characters(), entry), 16);
        break;
    }
    case ArgumentKind::Backdrop: {
        std::cout << '\n';
        // A backdrop is built from the image for this one index, not taken from the loaded sets,
        // and is dumped as RGB rather than indexed.
        Backdrops backdrops;
        backdrops.ApplyBackdrop(index, opened->image());
        writeRgbDump(std::cout, backdrops.preview(index));
        break;
    }
    }
    return exitSuccess;
}

int exportPicture(const RomArguments& rom, const std::string& kindName, int index, const std::string& file)
{
    const ArgumentKindInfo* kind = checkedKind(kindName, index, false);
    if (!kind)
        return exitUsage;
    // Only portraits and field-sprite kinds can be written as a raw pair: the tile file plus a
    // palette file whose name raw_pair derives from it.
    const bool pairKind = kind->kind == ArgumentKind::Portrait || fieldSpriteArgument(kind->kind);
    const bool rawPair = pairKind && hasRawTileExtension(file);
    // A monster exported to a .bin file fails here, because pairKind is false; the message
    // mentions .bin only for kinds that accept it.
    if (!rawPair && !hasImageFileExtension(file))
        return badUsage("FILE: '" + file + "' does not end in .png, .bmp, .pcx or .gif" +
                        (pairKind ? " (or .bin)" : ""));
    // Both the picture file and, for a raw pair, its palette file go through refusedAsOpenRom
    // before the ROM is opened.
    if (refusedAsOpenRom(rom, file) || (rawPair && refusedAsOpenRom(rom, raw_pair::paletteFileName(file))))
        return exitFailure;
    std::unique_ptr<GameDocument> opened = openRomWithData(rom, RomUse::Read, kind->kind);
    if (!opened)
        return exitFailure;
    GameData& data = opened->sets();
    if (rawPair) {
        // A raw export goes through the set's own exportRaw; character kinds first map their index
        // to a sprite entry.
        const OperationResult result = kind->kind == ArgumentKind::Portrait ? data.portraits().exportRaw(index, file)
                                                                           : data.characters().exportRaw(spriteEntryFor(kind->kind, index), file);
        return result.ok ? exitSuccess : failure(result.message);
    }
    const IndexedImage picture = exportedPicture(data, kind->kind, index);
    // The picture's own width and height are passed as the written size.
    if (!WriteImageFile(picture, file, picture.width, picture.height))
        return failure(errorWritingFile(file));
    return exitSuccess;
}

int exportAll(const RomArguments& rom, const std::string& folder, const std::string& format)
{
    // All sets are loaded, because the folder export writes monsters, portraits and characters in
    // one go.
    std::unique_ptr<GameDocument> opened = openRomWithData(rom, RomUse::Read, ArgumentKind::Monster, SetsNeeded::All);
    if (!opened)
        return exitFailure;
    const GameData& data = opened->sets();
    // The format word gets a leading dot, so "png" becomes ".png".
    const FolderExportResult written =
        exportPictureFolder(data.monsters(), data.portraits(), data.characters(), pathFromUtf8(folder), "." + format, rom.romPath);
    if (!written.ok)
        return failure(written.message);
    // The counts printed come from the pictureKinds table, not from what the export wrote.
    for (const PictureKindInfo& group : pictureKinds)
        std::cout << group.folder << ": " << group.count << '\n';
    // Left-over files only cause a warning on stderr; the command still exits with success.
    printLeftOverWarning(folder, written.leftOver);
    return exitSuccess;
}

} // namespace commands
