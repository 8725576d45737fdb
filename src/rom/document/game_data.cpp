/*
 * Builds undo snapshots of the three sets and puts them back, each set snapshotting and restoring
 * its own part.
 */
#include "rom/document/game_data.h"

#include "rom/document/game_data_snapshot.h"

GameDataSnapshot GameData::snapshot(const GameDataSnapshot* previous) const
{
    // With no previous snapshot, each set is passed null and so shares nothing.
    return GameDataSnapshot{monsters_->snapshot(previous ? &previous->monsters : nullptr),
                            portraits_->snapshot(previous ? &previous->portraits : nullptr),
                            characters_->snapshot(previous ? &previous->characters : nullptr)};
}

void GameData::restoreDiffering(const GameDataSnapshot& current, const GameDataSnapshot& target)
{
    // Sets whose parts compare equal are left untouched, so undoing a portrait step leaves
    // monsters and characters as they are.
    if (!(current.monsters == target.monsters))
        monsters_->restore(target.monsters);
    if (!(current.portraits == target.portraits))
        portraits_->restore(target.portraits);
    if (!(current.characters == target.characters))
        characters_->restore(target.characters);
}
