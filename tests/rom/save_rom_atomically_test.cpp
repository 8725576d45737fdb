#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "rom/character_sprite_set.h"
#include "rom/monster_save_sequence.h"
#include "rom/monster_set.h"
#include "rom/monster_test_support.h"
#include "rom/portrait_set.h"
#include "rom/rom_file.h"
#include "rom/save_rom_atomically.h"
#include "support/file_bytes.h"
#include "support/sample_rom.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// What the caller reports when the file system, not a data set, lets the save down.
constexpr const char* replaceFailure = "Could not replace the ROM";

enum class Step { None, Copy, SyncFile, Rename, SyncFolder };

// The real file system with one step made to fail. A failing copy first copies, so
// the work file really holds bytes that must be cleaned away.
class FaultyFileSystem : public SaveFileSystem {
public:
    explicit FaultyFileSystem(Step failing) : failing_(failing) {}

    bool copyFile(const std::string& source, const std::string& target) override
    {
        const bool copied = real_.copyFile(source, target);
        return copied && failing_ != Step::Copy;
    }
    bool syncFile(const std::string& path) override { return failing_ != Step::SyncFile && real_.syncFile(path); }
    bool renameFile(const std::string& source, const std::string& target) override
    {
        return failing_ != Step::Rename && real_.renameFile(source, target);
    }
    bool syncFolder(const std::string& folder) override
    {
        return failing_ != Step::SyncFolder && real_.syncFolder(folder);
    }
    void removeFile(const std::string& path) override { real_.removeFile(path); }

private:
    Step failing_;
    SaveFileSystem& real_ = realSaveFileSystem();
};

// Switches the RomFile faults off again whatever the test did.
struct InjectedRomFileFaults {
    InjectedRomFileFaults(int failingWrite, bool failingClose)
    {
        RomFile::injectedFailingWrite = failingWrite;
        RomFile::injectedFailingClose = failingClose;
    }
    ~InjectedRomFileFaults()
    {
        RomFile::injectedFailingWrite = 0;
        RomFile::injectedFailingClose = false;
    }
};

enum class DataSet { Monsters, Portraits, Characters };

// A synthetic ROM in a folder of its own, with each data set loaded and edited so
// that a save changes bytes of the file.
class AtomicSave : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sample.writeTo(romPath, true));
        before = readFileBytes(romPath);
        ASSERT_TRUE(monsters->load(romPath));
        ASSERT_TRUE(portraits->load(romPath));
        ASSERT_TRUE(characters->load(romPath));
        monsters->paletteTable[0] = RgbColor(248, 248, 248);
        portraits->palettes[0][1] = RgbColor(248, 0, 248);
        portraits->clearImage(3);
        characters->clearImage(2);
    }

    std::function<OperationResult(const std::string&)> writerFor(DataSet set)
    {
        switch (set) {
        case DataSet::Monsters:
            return [this](const std::string& work) { return saveMonsterSetToRom(*monsters, 0, work); };
        case DataSet::Portraits:
            return [this](const std::string& work) { return portraits->save(work); };
        case DataSet::Characters:
            return [this](const std::string& work) { return characters->save(work); };
        }
        return {};
    }

    // Names in the ROM's folder: after any save only the ROM itself.
    std::vector<std::string> folderContent() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    CopierHeaderFlag flag{true};
    TempDir dir;
    std::string romPath = dir.file("game.smc");
    SampleRom sample;
    std::vector<uint8_t> before;
    std::unique_ptr<MonsterSet> monsters = std::make_unique<MonsterSet>();
    std::unique_ptr<PortraitSet> portraits = std::make_unique<PortraitSet>();
    std::unique_ptr<CharacterSpriteSet> characters = std::make_unique<CharacterSpriteSet>();
};

struct FailureCase {
    const char* name;
    DataSet set;
    Step failingStep;
    int failingWrite; // 0: none
    bool failingClose;
    std::string message;
    bool romReplaced; // only a failing folder sync comes after the rename
};

class AtomicSaveFailure : public AtomicSave, public testing::WithParamInterface<FailureCase> {};

TEST_P(AtomicSaveFailure, LeavesTheRomAsItWasAndNoWorkFile)
{
    const FailureCase& c = GetParam();
    std::vector<uint8_t> written;
    FaultyFileSystem files(c.failingStep);
    OperationResult result;
    {
        InjectedRomFileFaults faults(c.failingWrite, c.failingClose);
        result = saveRomAtomically(
            romPath,
            [&](const std::string& work) {
                const OperationResult saved = writerFor(c.set)(work);
                written = readFileBytes(work);
                return saved;
            },
            replaceFailure, files);
        EXPECT_EQ(RomFile::injectedFailingWrite, 0) << "the save reached the write made to fail";
        EXPECT_FALSE(RomFile::injectedFailingClose) << "the save reached the close made to fail";
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.message);
    if (c.romReplaced) {
        EXPECT_EQ(readFileBytes(romPath), written);
        EXPECT_NE(written, before);
    } else {
        EXPECT_TRUE(readFileBytes(romPath) == before) << "the ROM changed";
    }
    EXPECT_EQ(folderContent(), std::vector<std::string>{"game.smc"});
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, AtomicSaveFailure,
    testing::Values(
        FailureCase{"Copy", DataSet::Monsters, Step::Copy, 0, false, replaceFailure, false},
        FailureCase{"MonsterFirstWrite", DataSet::Monsters, Step::None, 1, false, monster_messages::saveError, false},
        FailureCase{"MonsterRecordsWrite", DataSet::Monsters, Step::None, 4, false, monster_messages::saveError, false},
        FailureCase{"MonsterClose", DataSet::Monsters, Step::None, 0, true, monster_messages::saveError, false},
        FailureCase{"PortraitFirstWrite", DataSet::Portraits, Step::None, 1, false, portrait_messages::saveError,
                    false},
        FailureCase{"PortraitTilesWrite", DataSet::Portraits, Step::None, 4, false, portrait_messages::saveError,
                    false},
        FailureCase{"PortraitClose", DataSet::Portraits, Step::None, 0, true, portrait_messages::saveError, false},
        FailureCase{"CharacterFirstWrite", DataSet::Characters, Step::None, 1, false, character_messages::saveError,
                    false},
        FailureCase{"CharacterTileWrite", DataSet::Characters, Step::None, 40, false, character_messages::saveError,
                    false},
        FailureCase{"CharacterClose", DataSet::Characters, Step::None, 0, true, character_messages::saveError, false},
        FailureCase{"SyncFile", DataSet::Portraits, Step::SyncFile, 0, false, replaceFailure, false},
        FailureCase{"Rename", DataSet::Characters, Step::Rename, 0, false, replaceFailure, false},
        FailureCase{"SyncFolder", DataSet::Monsters, Step::SyncFolder, 0, false, replaceFailure, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicSave, SuccessReplacesTheRomWithWhatWasWrittenIntoTheCopy)
{
    std::string workPath;
    const OperationResult result = saveRomAtomically(
        romPath,
        [&](const std::string& work) {
            workPath = work;
            EXPECT_TRUE(readFileBytes(work) == before) << "the copy starts as the ROM";
            RomFile file;
            if (!file.open(work, false) || !file.writeFileAt(7, "\x11\x22", 2) || !file.close())
                return OperationResult::failure("test write failed");
            return OperationResult::success();
        },
        replaceFailure);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(fs::path(workPath).parent_path(), dir.path());
    EXPECT_EQ(fs::path(workPath).filename().string().rfind(".game.smc.quillfern-", 0), 0u) << workPath;
    std::vector<uint8_t> expected = before;
    expected[7] = 0x11;
    expected[8] = 0x22;
    EXPECT_TRUE(readFileBytes(romPath) == expected);
    EXPECT_EQ(folderContent(), std::vector<std::string>{"game.smc"});
}

TEST_F(AtomicSave, EveryDataSetSavedTogetherLoadsBack)
{
    const OperationResult result = saveRomAtomically(
        romPath,
        [&](const std::string& work) {
            for (DataSet set : {DataSet::Monsters, DataSet::Portraits, DataSet::Characters}) {
                const OperationResult saved = writerFor(set)(work);
                if (!saved.ok)
                    return saved;
            }
            return OperationResult::success();
        },
        replaceFailure);
    ASSERT_TRUE(result.ok) << result.message;
    auto monstersBack = std::make_unique<MonsterSet>();
    PortraitSet portraitsBack;
    CharacterSpriteSet charactersBack;
    ASSERT_TRUE(monstersBack->load(romPath));
    ASSERT_TRUE(portraitsBack.load(romPath));
    ASSERT_TRUE(charactersBack.load(romPath));
    EXPECT_EQ(monstersBack->paletteTable[0], RgbColor(248, 248, 248));
    EXPECT_EQ(portraitsBack.palettes[0][1], RgbColor(248, 0, 248));
    EXPECT_EQ(portraitsBack.portrait(3).image.pixel(20, 20), 0);
    EXPECT_EQ(charactersBack.characters[2].frames[0].pixel(8, 12), 0);
}

TEST_F(AtomicSave, ALinkedRomStaysALinkAndItsRealFileIsReplaced)
{
    fs::create_directory(dir.path() / "roms");
    const fs::path real = dir.path() / "roms" / "real.smc";
    fs::rename(romPath, real);
    fs::create_symlink(real, romPath);
    const OperationResult result = saveRomAtomically(
        romPath, [&](const std::string& work) { return portraits->save(work); }, replaceFailure);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(fs::is_symlink(romPath));
    EXPECT_EQ(fs::read_symlink(romPath), real);
    EXPECT_FALSE(readFileBytes(real.string()) == before);
    EXPECT_EQ(folderContent(), (std::vector<std::string>{"game.smc", "roms"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(AtomicSave, TheReplacedRomKeepsItsPermissionBits)
{
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664), fs::perms(0604)}) {
        fs::permissions(romPath, mode);
        const OperationResult result = saveRomAtomically(
            romPath, [&](const std::string& work) { return portraits->save(work); }, replaceFailure);
        ASSERT_TRUE(result.ok) << result.message;
        EXPECT_EQ(fs::status(romPath).permissions(), mode) << std::oct << int(mode);
    }
}

TEST_F(AtomicSave, AMissingRomIsRefusedWithoutCreatingAnything)
{
    bool called = false;
    const OperationResult result = saveRomAtomically(
        dir.file("missing.smc"),
        [&](const std::string&) {
            called = true;
            return OperationResult::success();
        },
        replaceFailure);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, replaceFailure);
    EXPECT_FALSE(called);
    EXPECT_EQ(folderContent(), std::vector<std::string>{"game.smc"});
}

TEST_F(AtomicSave, AFolderThatCannotTakeTheCopyIsRefused)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    fs::permissions(dir.path(), fs::perms(0500));
    const OperationResult result = saveRomAtomically(
        romPath, [&](const std::string& work) { return portraits->save(work); }, replaceFailure);
    fs::permissions(dir.path(), fs::perms(0700));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, replaceFailure);
    EXPECT_TRUE(readFileBytes(romPath) == before);
    EXPECT_EQ(folderContent(), std::vector<std::string>{"game.smc"});
}

} // namespace
