/*
 * Lists the changed sets, writes chosen sets through each kind's edited-pictures handler, and
 * records a taken save in the image and the history's saved points.
 */
#include "rom/document/game_document.h"

#include "rom/exchange/kind_pictures.h"

std::vector<DataSet> GameDocument::changedSets() const
{
    std::vector<DataSet> sets;
    for (DataSet set : dataSets)
        if (changed(set))
            sets.push_back(set);
    return sets;
}

OperationResult GameDocument::writeSets(RomImage& target, const std::vector<DataSet>& sets)
{
    OperationResult result = OperationResult::success();
    for (DataSet set : sets) {
        // Each set is written by the handler of its first picture kind; a refusal ends the loop
        // with that result.
        result = editedKindPictures(firstKindOf(set), setsOf(sets_))->save(target);
        if (!result.ok)
            break;
    }
    // A set written is kept in the form the save gave it (a refused one is as it was).
    history_.rebase();
    return result;
}

void GameDocument::tookSave(RomImage target, const std::vector<DataSet>& sets)
{
    image_ = std::move(target);
    // Only the sets written are marked saved, so any others still count as changed.
    for (DataSet set : sets)
        history_.markSaved(set);
}

const char* GameDocument::saveError(const std::vector<DataSet>& sets)
{
    // An empty list has no first set, so it gets the general message.
    if (sets.empty())
        return "Error saving ROM";
    switch (sets.front()) {
    case DataSet::Monsters: return monster_messages::saveError;
    case DataSet::Portraits: return portrait_messages::saveError;
    case DataSet::Characters: break;
    }
    return character_messages::saveError;
}
