#pragma once

// Shared set-up of the monster set tests: a synthetic ROM image built in memory and
// loaded into a set of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rom/monsters/monster_save_sequence.h"
#include "rom/monsters/monster_set.h"
#include "support/monster_rom_data.h"
#include "support/rom_builder.h"

// Every record names one graphic at pointer 0 (small, 16 colours, mold 0: the
// two top-left tiles), so tests can build exactly the slots and molds they need.
inline MonsterRomData singleGraphicData()
{
    MonsterRomData data;
    MonsterRomData::SmallMold mold{};
    mold[0] = mold[1] = 1;
    data.smallMolds.push_back(mold);
    data.placeGraphic(0, MonsterRomData::patternPicture(false, mold.data(), 16, 1), false, 16, 0);
    for (auto& record : data.records)
        record = MonsterRomRecord{0, 16, false, 0, 0};
    return data;
}

class MonsterRomTest : public testing::Test {
protected:
    void writeRom(const MonsterRomData& data, bool headered = true)
    {
        RomBuilder rom;
        data.writeInto(rom);
        image = rom.image(headered);
    }
    bool loadInto(std::unique_ptr<MonsterSet>& target)
    {
        target = std::make_unique<MonsterSet>();
        return target->load(image);
    }
    // What the page does when it saves: drop what is unused, write, and read the set
    // back.
    OperationResult pageSave() { return saveMonsterSetToRom(*set, image); }

    RomImage image;
    std::unique_ptr<MonsterSet> set;
};
