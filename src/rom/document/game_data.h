#pragma once

#include <memory>

#include "rom/characters/character_sprite_set.h"
#include "rom/monsters/monster_set.h"
#include "rom/portraits/portrait_set.h"

struct GameDataSnapshot;

// The sets of the game data, each saved and marked changed on its own.
enum class DataSet { Monsters, Portraits, Characters };
inline constexpr DataSet dataSets[] = {DataSet::Monsters, DataSet::Portraits, DataSet::Characters};

// The three data sets pictures are edited in: monsters and espers, portraits, and
// character sprites. The editor reads a ROM into a fresh GameData that takes the
// place of the old one only when every set has loaded, so a failed open never leaves
// one ROM's data where the next save would write it into another; the command line
// reads only the set a command needs.
class GameData {
public:
    MonsterSet& monsters() { return *monsters_; }
    PortraitSet& portraits() { return *portraits_; }
    CharacterSpriteSet& characters() { return *characters_; }
    const MonsterSet& monsters() const { return *monsters_; }
    const PortraitSet& portraits() const { return *portraits_; }
    const CharacterSpriteSet& characters() const { return *characters_; }

    // Reads all three sets from the ROM image; false when one cannot be read.
    bool load(const RomImage& rom) { return loadMonsters(rom) && loadPortraits(rom) && loadCharacters(rom); }
    bool loadMonsters(const RomImage& rom) { return monsters_->load(rom); }
    bool loadPortraits(const RomImage& rom) { return portraits_->load(rom); }
    bool loadCharacters(const RomImage& rom) { return characters_->load(rom); }

    // What an undo state keeps of the three sets, sharing every part that equals the
    // same part of `previous` (nothing: share nothing).
    GameDataSnapshot snapshot(const GameDataSnapshot* previous) const;
    // Puts back the sets whose part of `target` differs from `current` (what the sets
    // hold now), so an undo rebuilds only the set it changes.
    void restoreDiffering(const GameDataSnapshot& current, const GameDataSnapshot& target);

    void swap(GameData& other) noexcept
    {
        monsters_.swap(other.monsters_);
        portraits_.swap(other.portraits_);
        characters_.swap(other.characters_);
    }

private:
    std::unique_ptr<MonsterSet> monsters_ = std::make_unique<MonsterSet>();
    std::unique_ptr<PortraitSet> portraits_ = std::make_unique<PortraitSet>();
    std::unique_ptr<CharacterSpriteSet> characters_ = std::make_unique<CharacterSpriteSet>();
};
