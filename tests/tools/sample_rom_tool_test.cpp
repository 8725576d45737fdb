/*
 * Runs the built sample-ROM tool as a separate process, then reads its file back with the editor's
 * own loaders. Tests are run twice, once with the copier header and once without. SetUp writes the
 * file and opens it as a RomImage, and each test then checks header detection, monsters,
 * portraits, character sprites and backgrounds, including that saving succeeds. A separate test
 * checks the tool's exit codes for bad usage.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "rom/backgrounds/battle_background_set.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/monsters/monster_save_sequence.h"
#include "rom/monsters/monster_set.h"
#include "rom/portraits/portrait_set.h"
#include "rom/rom_image.h"
#include "support/file_bytes.h"
#include "support/process_runner.h"
#include "support/temp_dir.h"

namespace {

int runTool(const std::vector<std::string>& arguments)
{
    return runProcess(QUILLFERN_SAMPLE_ROM_PATH, arguments).exitCode;
}

// Counts distinct palette indices: a blank picture gives 1.
size_t distinctIndices(const IndexedImage& image)
{
    std::set<uint8_t> indices;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            indices.insert(image.pixel(x, y));
    return indices.size();
}

class SampleRomTool : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // A failed run stops the test here, before anything reads the file.
        ASSERT_EQ(runTool(GetParam() ? std::vector<std::string>{path} : std::vector<std::string>{path, "--no-header"}), 0);
        image = RomImage(readFileBytes(path), GetParam());
    }

    TempDir dir;
    RomImage image;
    // Members initialise in declaration order, so dir exists before file() is called here.
    std::string path = dir.file("sample.smc");
};

TEST_P(SampleRomTool, WritesARomTheHeaderTestRecognises)
{
    // 4 MiB is 4194304 bytes, or 4194816 with the header.
    EXPECT_EQ(readFileBytes(path).size(), size_t(4 * 1024 * 1024 + (GetParam() ? 512 : 0)));
    EXPECT_EQ(detectCopierHeader(image.fileBytes()), GetParam() ? CopierHeader::Headered : CopierHeader::Unheadered);
}

TEST_P(SampleRomTool, MonstersComeInBothDepthsAndSizesAndShareSlots)
{
    auto monsters = std::make_unique<MonsterSet>();
    ASSERT_TRUE(monsters->load(image));
    std::set<std::pair<int, bool>> kinds; // colour count, large
    std::map<int, int> entriesOfSlot;
    for (int k = 0; k < MonsterSet::entryCount; ++k) {
        const MonsterGraphic& entry = monsters->graphic(k);
        kinds.insert({entry.colourCount(), entry.isLarge()});
        // A slot counted by more than one entry is shared between entries.
        ++entriesOfSlot[entry.slotIndex];
        // Only the first namedCount entries must carry a name.
        if (k < MonsterSet::namedCount) {
            EXPECT_FALSE(entry.name.empty()) << k;
        }
        EXPECT_GE(distinctIndices(entry.picture()), 4u) << "entry " << k << " shows a picture of several colours";
    }
    // All four pairs of 8 or 16 colours and small or large must occur.
    EXPECT_EQ(kinds, (std::set<std::pair<int, bool>>{{8, false}, {8, true}, {16, false}, {16, true}}));
    int sharedSlots = 0;
    for (const auto& [slot, entries] : entriesOfSlot)
        sharedSlots += entries > 1 ? 1 : 0;
    EXPECT_GE(sharedSlots, 10);
    EXPECT_GT(monsters->freeSpace(), 0) << "room to import more";
    const OperationResult saved = saveMonsterSetToRom(*monsters, image);
    EXPECT_TRUE(saved.ok) << "the first save of the editor is not refused: " << saved.message;
}

TEST_P(SampleRomTool, PortraitsCharactersAndBackgroundsShowPictures)
{
    PortraitSet portraits;
    ASSERT_TRUE(portraits.load(image));
    for (int k = 0; k < PortraitSet::portraitCount; ++k)
        EXPECT_GE(distinctIndices(portraits.portrait(k).image), 10u) << "portrait " << k;
    EXPECT_TRUE(portraits.save(image).ok);

    CharacterSpriteSet characters;
    ASSERT_TRUE(characters.load(image));
    for (int c = 0; c < CharacterSpriteSet::characterCount; ++c)
        for (int f = 0; f < CharacterSprite::frameCount; ++f)
            ASSERT_GE(distinctIndices(characters.picture(c, f)), 6u) << c << " " << f;
    EXPECT_TRUE(characters.save(image).ok);

    BattleBackgroundSet backgrounds;
    backgrounds.load(image);
    for (int k = 0; k < BattleBackgroundSet::count; ++k)
        EXPECT_GE(distinctIndices(backgrounds.backgrounds[size_t(k)].image), 12u) << "background " << k;
}

// The name generator gives the two instances the suffixes Headered and Unheadered.
INSTANTIATE_TEST_SUITE_P(CopierHeader, SampleRomTool, testing::Bool(),
                         [](const auto& info) { return info.param ? "Headered" : "Unheadered"; });

TEST(SampleRomToolUsage, RefusesWhatItCannotDo)
{
    TempDir dir;
    EXPECT_EQ(runTool({}), 2);
    // An unknown option, a second path and no path at all are usage errors (2). A folder that does
    // not exist makes the write fail (1).
    EXPECT_EQ(runTool({dir.file("a.smc"), "--colour"}), 2);
    EXPECT_EQ(runTool({dir.file("a.smc"), dir.file("b.smc")}), 2);
    EXPECT_EQ(runTool({dir.file("missing/a.smc")}), 1);
    EXPECT_EQ(runTool({"--help"}), 0);
}

} // namespace
