/*
 * Checks ConflictGroups, which records the keys each taken file holds and links a lost file to the
 * taken files sharing one of its keys. groups() lists only files linked that way, and a lost file
 * sharing a key with a grouped file joins that group.
 */
#include <gtest/gtest.h>

#include "rom/exchange/conflict_groups.h"

namespace {

using Groups = std::vector<std::vector<size_t>>;

TEST(ConflictGroups, LostFilesJoinTheTakenFilesSharingAKeyAndTheirGroups)
{
    // 0, 1: the same entry (key 10); 2 shares a graphic (key 20) with 1; 3 and 4 an
    // unrelated palette (key 30); 5 shares nothing taken.
    ConflictGroups groups(6);
    groups.addTaken(0, {10});
    groups.addTaken(1, {10, 20});
    groups.addTaken(2, {20});
    groups.addTaken(3, {30});
    EXPECT_TRUE(groups.joinLost(0, {10}));
    EXPECT_TRUE(groups.joinLost(4, {30}));
    EXPECT_FALSE(groups.joinLost(5, {40}));
    EXPECT_EQ(groups.groups(), (Groups{{0, 1}, {3, 4}})) << "2 shares with 1, but lost nothing to anyone";
    // Key 20 reaches file 1, so file 2 merges into the group of 0 and 1 instead of forming its
    // own.
    EXPECT_TRUE(groups.joinLost(2, {20}));
    EXPECT_EQ(groups.groups(), (Groups{{0, 1, 2}, {3, 4}}));
}

TEST(ConflictGroups, AFileSharingOnlyWithItselfHasNoPartner)
{
    ConflictGroups groups(2);
    groups.addTaken(0, {7, 7});
    // Key 7 is listed twice but only for file 0, so joining 0 finds no other file and reports
    // false.
    EXPECT_FALSE(groups.joinLost(0, {7}));
    EXPECT_TRUE(groups.groups().empty());
}

TEST(ConflictGroups, ManyFilesForOneEntryMakeOneGroup)
{
    // Twenty thousand files under one key, each joined in turn, must still end as one group
    // holding every index.
    const size_t count = 20000;
    ConflictGroups groups(count);
    for (size_t i = 0; i < count; ++i)
        groups.addTaken(i, {1});
    for (size_t i = 0; i + 1 < count; ++i)
        ASSERT_TRUE(groups.joinLost(i, {1}));
    const Groups found = groups.groups();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].size(), count);
}

} // namespace
