/*
 * Tests saveRomAtomically together with the data sets that feed it: the sets write into a copy of
 * a loaded image, and then the whole file is replaced through a SaveFileSystem. The fixture keeps
 * a headered sample ROM alone in a temporary folder and loads monsters, portraits and character
 * sprites. It edits each of them, so a save changes bytes. A failure comes either from one
 * FaultyFileSystem step or from RomImage's injected write counter. Afterwards the folder must hold
 * only game.smc, and the ROM must be unchanged unless the folder sync after the rename failed.
 * Further tests cover links, permission bits, missing files, pipes and refusals by the system.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "rom/characters/character_sprite_set.h"
#include "rom/monsters/monster_save_sequence.h"
#include "rom/monsters/monster_set.h"
#include "rom/monster_test_support.h"
#include "rom/portraits/portrait_set.h"
#include "rom/save_rom_atomically.h"
#include "file/system_error.h"
#include "support/file_bytes.h"
#include "support/system_user.h"
#include "support/sample_rom.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// What the caller reports when the file system, not a data set, lets the save down.
constexpr const char* replaceFailure = "Could not replace the ROM";

// The file steps that can be made to fail, named after the SaveFileSystem calls they wrap; with
// None every step succeeds.
enum class Step { None, Write, SyncFile, Rename, SyncFolder };

// The real file system with one step made to fail. A failing write first writes, so
// the work file really holds bytes that must be cleaned away.
class FaultyFileSystem : public SaveFileSystem {
public:
    explicit FaultyFileSystem(Step failing) : failing_(failing) {}

    // writeProblem and removeFile always go to the real file system, so the checks before writing
    // and the cleanup of the work file behave as they do in use.
    std::string writeProblem(const std::filesystem::path& path) override { return real_.writeProblem(path); }
    bool writeFile(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                   const std::filesystem::path& permissionsFrom) override
    {
        // The real write runs first, so even a failed Write step leaves a work file on disk, and
        // the save must remove it.
        const bool written = real_.writeFile(target, bytes, permissionsFrom);
        return written && failing_ != Step::Write;
    }
    // The failing check comes first and short-circuits, so a step made to fail never reaches the
    // real call.
    bool syncFile(const std::filesystem::path& path) override { return failing_ != Step::SyncFile && real_.syncFile(path); }
    bool renameFile(const std::filesystem::path& source, const std::filesystem::path& target) override
    {
        return failing_ != Step::Rename && real_.renameFile(source, target);
    }
    bool syncFolder(const std::filesystem::path& folder) override
    {
        return failing_ != Step::SyncFolder && real_.syncFolder(folder);
    }
    void removeFile(const std::filesystem::path& path) override { real_.removeFile(path); }

private:
    Step failing_;
    // Bound once to the real file system, which every wrapped call forwards to.
    SaveFileSystem& real_ = realSaveFileSystem();
};

// Switches the injected write fault off again whatever the test did.
struct InjectedWriteFault {
    // Sets the shared counter so that the nth RomImage write fails; the destructor resets it to 0
    // even when a test ends early, so later tests write normally.
    explicit InjectedWriteFault(int failingWrite) { RomImage::injectedFailingWrite = failingWrite; }
    ~InjectedWriteFault() { RomImage::injectedFailingWrite = 0; }
};

enum class DataSet { Monsters, Portraits, Characters };

// A synthetic ROM in a folder of its own, with each data set loaded and edited so
// that a save changes bytes of the file. A save goes as the editor's does: the sets
// write into an image of the file, which the atomic save then puts in its place.
class AtomicSave : public testing::Test {
protected:
    void SetUp() override
    {
        // The file is written headered and then read back, and image is built from those bytes, so
        // before and image start from the same file.
        ASSERT_TRUE(sample.writeTo(romPath, true));
        before = readFileBytes(romPath);
        image = RomImage(before, true);
        ASSERT_TRUE(monsters->load(image));
        ASSERT_TRUE(portraits->load(image));
        ASSERT_TRUE(characters->load(image));
        // One edit for each set, so a save of any one set alone has something to write;
        // EveryDataSetSavedTogetherLoadsBack reads these same values back.
        monsters->paletteTable[0] = RgbColor(248, 248, 248);
        portraits->palettes[0][1] = RgbColor(248, 0, 248);
        portraits->clearImage(3);
        characters->clearImage(2);
    }

    // Sends the save to each set's own method; the last return only covers a value outside the
    // enum.
    OperationResult saveInto(DataSet set, RomImage& target)
    {
        switch (set) {
        case DataSet::Monsters: return saveMonsterSetToRom(*monsters, target);
        case DataSet::Portraits: return portraits->save(target);
        case DataSet::Characters: return characters->save(target);
        }
        return OperationResult::failure("no such set");
    }

    // The sets save into a copy of the image; the file is replaced only when all did.
    OperationResult save(std::initializer_list<DataSet> sets, SaveFileSystem& files = realSaveFileSystem())
    {
        // saved starts again from the loaded image on every call, so image itself never changes
        // and repeated saves in one test start alike.
        saved = image;
        for (DataSet set : sets) {
            const OperationResult result = saveInto(set, saved);
            // The first set that fails ends the save before the file is touched, which is why
            // those cases expect the ROM unchanged.
            if (!result.ok)
                return result;
        }
        return saveRomAtomically(romPath, saved.fileBytes(), replaceFailure, files);
    }

    // Names in the ROM's folder: after any save only the ROM itself.
    std::vector<std::string> folderContent() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        // Sorted, so that the comparison with an expected list does not depend on the order of the
        // directory.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    std::string romPath = dir.file("game.smc");
    SampleRom sample;
    std::vector<uint8_t> before;
    RomImage image;
    RomImage saved;
    std::unique_ptr<MonsterSet> monsters = std::make_unique<MonsterSet>();
    std::unique_ptr<PortraitSet> portraits = std::make_unique<PortraitSet>();
    std::unique_ptr<CharacterSpriteSet> characters = std::make_unique<CharacterSpriteSet>();
};

// Either failingStep or failingWrite chooses the failure; message is the set's own save error or
// replaceFailure, and for replaceFailure the test adds the path, the system text and what became
// of the ROM.
struct FailureCase {
    const char* name;
    DataSet set;
    Step failingStep;
    int failingWrite; // 0: none
    std::string message;
    bool romReplaced; // only a failing folder sync comes after the rename
};

class AtomicSaveFailure : public AtomicSave, public testing::WithParamInterface<FailureCase> {};

TEST_P(AtomicSaveFailure, LeavesTheRomAsItWasAndNoWorkFile)
{
    const FailureCase& c = GetParam();
    FaultyFileSystem files(c.failingStep);
    OperationResult result;
    {
        // Scoped so that the fault is switched off before the checks below; the counter reads 0
        // only if the chosen write was actually attempted.
        InjectedWriteFault fault(c.failingWrite);
        result = save({c.set}, files);
        EXPECT_EQ(RomImage::injectedFailingWrite, 0) << "the save reached the write made to fail";
    }
    EXPECT_FALSE(result.ok);
    // A file step that failed says the system's reason (the fault's own, EIO) and
    // what became of the ROM; a data set that could not be saved says its message.
    const std::string fileTail = c.romReplaced ? ". The new file is in place, but its folder could not be synced: it "
                                                 "may not survive a crash."
                                               : ". Nothing was written.";
    EXPECT_EQ(result.message, c.message == replaceFailure
                                  ? c.message + "\n\n" + romPath + ": " + systemErrorText(0) + fileTail
                                  : c.message);
    // After a failed folder sync the rename has already happened, so the file holds the new bytes,
    // and these must differ from the old ones for the check to mean anything.
    if (c.romReplaced) {
        EXPECT_EQ(readFileBytes(romPath), saved.fileBytes());
        EXPECT_NE(saved.fileBytes(), before);
    } else {
        EXPECT_TRUE(readFileBytes(romPath) == before) << "the ROM changed";
    }
    // Whatever failed, no work file may be left beside the ROM.
    EXPECT_EQ(folderContent(), std::vector<std::string>{"game.smc"});
}

// The write numbers count the RomImage writes made by one set's save, so 4 or 40 fails a later
// write of that set than 1 does.
INSTANTIATE_TEST_SUITE_P(
    EachStep, AtomicSaveFailure,
    testing::Values(
        FailureCase{"WriteFile", DataSet::Monsters, Step::Write, 0, replaceFailure, false},
        FailureCase{"MonsterFirstWrite", DataSet::Monsters, Step::None, 1, monster_messages::saveError, false},
        FailureCase{"MonsterRecordsWrite", DataSet::Monsters, Step::None, 4, monster_messages::saveError, false},
        FailureCase{"PortraitFirstWrite", DataSet::Portraits, Step::None, 1, portrait_messages::saveError, false},
        FailureCase{"PortraitTilesWrite", DataSet::Portraits, Step::None, 4, portrait_messages::saveError, false},
        FailureCase{"CharacterFirstWrite", DataSet::Characters, Step::None, 1, character_messages::saveError, false},
        FailureCase{"CharacterTileWrite", DataSet::Characters, Step::None, 40, character_messages::saveError, false},
        FailureCase{"SyncFile", DataSet::Portraits, Step::SyncFile, 0, replaceFailure, false},
        FailureCase{"Rename", DataSet::Characters, Step::Rename, 0, replaceFailure, false},
        FailureCase{"SyncFolder", DataSet::Monsters, Step::SyncFolder, 0, replaceFailure, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicSave, SuccessReplacesTheRomWithTheBytesGiven)
{
    std::vector<uint8_t> expected = before;
    expected[7] = 0x11;
    expected[8] = 0x22;
    // Called directly with bytes of which two differ, and with the real file system by default.
    const OperationResult result = saveRomAtomically(romPath, expected, replaceFailure);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(readFileBytes(romPath) == expected);
    EXPECT_EQ(folderContent(), std::vector<std::string>{"game.smc"});
}

TEST_F(AtomicSave, EveryDataSetSavedTogetherLoadsBack)
{
    const OperationResult result = save({DataSet::Monsters, DataSet::Portraits, DataSet::Characters});
    ASSERT_TRUE(result.ok) << result.message;
    // Read back as headered, like the file written in SetUp.
    const RomImage back(readFileBytes(romPath), true);
    auto monstersBack = std::make_unique<MonsterSet>();
    PortraitSet portraitsBack;
    CharacterSpriteSet charactersBack;
    ASSERT_TRUE(monstersBack->load(back));
    ASSERT_TRUE(portraitsBack.load(back));
    ASSERT_TRUE(charactersBack.load(back));
    EXPECT_EQ(monstersBack->paletteTable[0], RgbColor(248, 248, 248));
    EXPECT_EQ(portraitsBack.palettes[0][1], RgbColor(248, 0, 248));
    EXPECT_EQ(portraitsBack.portrait(3).image.pixel(20, 20), 0);
    EXPECT_EQ(charactersBack.pixel(2, 0, 8, 12), 0);
}

#ifndef _WIN32 // symbolic links need a privilege
TEST_F(AtomicSave, ALinkedRomStaysALinkAndItsRealFileIsReplaced)
{
    fs::create_directory(dir.path() / "roms");
    const fs::path real = dir.path() / "roms" / "real.smc";
    fs::rename(romPath, real);
    // The ROM path becomes a link to a file in a subfolder, and the save must follow the link.
    fs::create_symlink(real, romPath);
    const OperationResult result = save({DataSet::Portraits});
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(fs::is_symlink(romPath));
    // The link still names the same target, and both folders hold only their expected entries, so
    // no work file is left in either.
    EXPECT_EQ(fs::read_symlink(romPath), real);
    EXPECT_FALSE(readFileBytes(real.string()) == before);
    EXPECT_EQ(folderContent(), (std::vector<std::string>{"game.smc", "roms"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), fs::directory_iterator()), 1);
}
#endif

#ifndef _WIN32 // permission bits
TEST_F(AtomicSave, TheReplacedRomKeepsItsPermissionBits)
{
    // Saves once for each mode, after setting it, so the replacement must take its mode from the
    // file it replaces instead of keeping one fixed mode.
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664), fs::perms(0604)}) {
        fs::permissions(romPath, mode);
        const OperationResult result = save({DataSet::Portraits});
        ASSERT_TRUE(result.ok) << result.message;
        EXPECT_EQ(fs::status(romPath).permissions(), mode) << std::oct << int(mode);
    }
}
#endif

TEST_F(AtomicSave, AMissingRomIsRefusedWithoutCreatingAnything)
{
    // A missing path is refused before any work file is made, and the message says that nothing
    // was written.
    const OperationResult result = saveRomAtomically(dir.file("missing.smc"), before, replaceFailure);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, std::string(replaceFailure) + "\n\n" + dir.file("missing.smc") +
                                  ": the file is no longer there. Nothing was written.");
    EXPECT_EQ(folderContent(), std::vector<std::string>{"game.smc"});
}

#ifndef _WIN32 // no pipes in the file system
// Another program put a pipe or a device where the ROM was: the save neither waits
// for a reader nor pours the ROM into it.
TEST_F(AtomicSave, APipeWhereTheRomWasIsRefusedWithoutWaiting)
{
    fs::remove(romPath);
    // A fifo in place of the ROM: writing into it would block until a reader came, so the refusal
    // must come from the type of the file.
    ASSERT_EQ(::mkfifo(romPath.c_str(), 0600), 0);
    const OperationResult result = saveRomAtomically(romPath, before, replaceFailure);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
              "The ROM file cannot be written: it is not a regular file (a device or a pipe). Nothing was saved.");
    EXPECT_TRUE(fs::is_fifo(romPath));
}
#endif

TEST_F(AtomicSave, AReadOnlyRomIsRefusedWithTheSystemsReason)
{
    if (!filePermissionsApply())
        GTEST_SKIP() << "root writes any file";
    // A check before any write refuses a read-only ROM with a message of its own, not the
    // replaceFailure form, and writeRefusedText gives the system's reason.
    fs::permissions(romPath, fs::perms(0444));
    const OperationResult result = save({DataSet::Portraits});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "The ROM file cannot be written: " + writeRefusedText() + ". Nothing was saved.");
    EXPECT_TRUE(readFileBytes(romPath) == before);
    EXPECT_EQ(folderContent(), std::vector<std::string>{"game.smc"});
}

TEST_F(AtomicSave, AFolderThatCannotTakeTheCopyIsRefused)
{
#ifdef _WIN32
    GTEST_SKIP() << "a folder's read-only attribute does not keep new files out on Windows";
#endif
    if (!filePermissionsApply())
        GTEST_SKIP() << "root writes into any folder";
    // Mode 0500 lets the folder be read and entered but not written, so the ROM stays writable
    // while no work copy can be created beside it.
    fs::permissions(dir.path(), fs::perms(0500));
    const OperationResult result = save({DataSet::Portraits});
    // Write permission is given back right after the save and before the checks, so the folder is
    // left as the test found it.
    fs::permissions(dir.path(), fs::perms(0700));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, std::string(replaceFailure) + "\n\n" + romPath + ": Permission denied. Nothing was written.");
    EXPECT_TRUE(readFileBytes(romPath) == before);
    EXPECT_EQ(folderContent(), std::vector<std::string>{"game.smc"});
}

} // namespace
