/*
 * Tests MonsterSet snapshots used for undo steps. A snapshot taken against an earlier one shares
 * every part an edit left alone, and restore brings back slots, records, molds, palettes and
 * pictures. Edits through one entry reach every entry on its slot at once, so a later snapshot
 * finds nothing new. Each test starts from singleGraphicData, loaded in SetUp.
 */
#include <gtest/gtest.h>

#include "monster_test_support.h"
#include "rom/monsters/monster_snapshot.h"

namespace {

// Every entry of the set shows slot 0 (see singleGraphicData).
class MonsterSnapshotTest : public MonsterRomTest {
protected:
    // A fresh image and set for each test, with every entry on slot 0.
    void SetUp() override
    {
        writeRom(singleGraphicData());
        ASSERT_TRUE(loadInto(set));
    }
};

TEST_F(MonsterSnapshotTest, SharesEveryPartAnEditLeftAlone)
{
    // With no base, the snapshot shares nothing and holds the whole state.
    const MonsterSnapshot loaded = set->snapshot(nullptr);
    // Against an unchanged base, the new snapshot compares equal to it.
    EXPECT_EQ(set->snapshot(&loaded), loaded);

    // newImage gives entry 7 a slot of its own. That adds one slot and changes entry 7's record,
    // while slot 0 and the palettes stay shared.
    ASSERT_TRUE(set->graphic(7).newImage());
    set->graphic(7).setPixel(2, 2, 5);
    const MonsterSnapshot edited = set->snapshot(&loaded);
    EXPECT_NE(edited, loaded);
    ASSERT_EQ(edited.slots.size(), loaded.slots.size() + 1);
    EXPECT_TRUE(edited.slots[0].sharedWith(loaded.slots[0])) << "slot 0 did not change";
    EXPECT_TRUE(edited.palettes.sharedWith(loaded.palettes));
    EXPECT_FALSE(edited.records.sharedWith(loaded.records)) << "entry 7 shows another slot";

    const MonsterSnapshot again = set->snapshot(&edited);
    EXPECT_EQ(again, edited);
    // ownBytes counts only what is not shared with the base: here just the snapshot object and its
    // list of slot handles.
    EXPECT_EQ(again.ownBytes(&edited), sizeof(MonsterSnapshot) + again.slots.size() * sizeof(again.slots[0]))
        << "nothing but the part list of its own";
}

TEST_F(MonsterSnapshotTest, RestoreBringsBackTheSlotsRecordsMoldsPalettesAndPictures)
{
    const MonsterSnapshot loaded = set->snapshot(nullptr);
    const std::vector<uint8_t> picture = set->graphic(3).picture().pixels;
    ASSERT_TRUE(set->graphic(3).newImage());
    set->graphic(9).setLarge(true);
    // One edit each to pixels, size and palette, so the restore has to undo all three kinds.
    set->palettes(0, 4) = RgbColor(8, 16, 24);
    ASSERT_NE(set->snapshot(&loaded), loaded);

    set->restore(loaded);
    // After restore, a snapshot against the one restored from equals it, and the extra slot from
    // newImage is gone.
    EXPECT_EQ(set->snapshot(&loaded), loaded);
    EXPECT_EQ(set->slotCount(), int(loaded.slots.size()));
    EXPECT_EQ(set->graphic(3).picture().pixels, picture);
    EXPECT_FALSE(set->graphic(9).isLarge());
}

// The records of entries sharing a slot follow it at once, so decoding them when
// they are shown later changes nothing an undo step keeps.
TEST_F(MonsterSnapshotTest, AfterFollowingTheSlotDecodingChangesNoRecord)
{
    // Entry 1 shares slot 0, so it reports the new size and colour count at once.
    set->graphic(0).setLarge(true);
    set->graphic(0).setColourCount(8);
    EXPECT_TRUE(set->graphic(1).isLarge());
    EXPECT_EQ(set->graphic(1).colourCount(), 8);
    const MonsterSnapshot followed = set->snapshot(nullptr);
    // Taking the snapshot again changes nothing, since no record was left waiting to follow its
    // slot.
    EXPECT_EQ(set->snapshot(&followed), followed);
}

} // namespace
