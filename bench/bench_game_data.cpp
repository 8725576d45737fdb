// Loading the game data sets from a 4 MiB synthetic ROM image in memory, each next to
// its lower bound: copying the same ROM bytes plus a memcpy of the decoded pixel bytes
// (reading the file is measured once for all sets, in bench_open_rom). Also
// the monster save with its reload, and one brush stroke on a 128x128 16-colour
// monster picture. A new data set joins by adding one entry to dataSets().
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rom/characters/character_sprite_set.h"
#include "rom/monsters/monster_layout.h"
#include "rom/monsters/monster_set.h"
#include "rom/portraits/portrait_set.h"
#include "rom/rom_image.h"
#include "support/character_rom_data.h"
#include "support/monster_rom_data.h"
#include "support/portrait_rom_data.h"
#include "support/rom_builder.h"

namespace {

// The synthetic ROMs carry no game code: they are read with the expanded layout.
constexpr MonsterLayout expandedLayout = MonsterLayout::expanded();

struct RomArea {
    uint32_t offset;
    size_t size;
};

// One data set as the benchmarks see it: how to load it from an image, which ROM
// bytes that reads and how many picture bytes it decodes.
struct DataSetLoad {
    std::string name;
    std::function<bool(const RomImage&)> load;
    std::vector<RomArea> areasRead;
    size_t decodedPixelBytes;
};

// The synthetic ROM every benchmark reads, built once (headered) for the run.
struct SyntheticRom {
    MonsterRomData monsters = MonsterRomData::sample();
    RomImage image;

    SyntheticRom()
    {
        RomBuilder rom;
        monsters.writeInto(rom);
        PortraitRomData::sample().writeInto(rom);
        CharacterRomData::make(1).placeInto(rom);
        image = rom.image(true);
    }
};

SyntheticRom& syntheticRom()
{
    static SyntheticRom rom;
    return rom;
}

size_t monsterPixelBytes(const MonsterRomData& data)
{
    size_t bytes = 0;
    for (const MonsterRomRecord& record : data.records)
        bytes += record.isLarge ? 128 * 128 : 64 * 64;
    return bytes;
}

std::vector<DataSetLoad>& dataSets()
{
    static auto monsters = std::make_unique<MonsterSet>();
    static auto portraits = std::make_unique<PortraitSet>();
    static auto characters = std::make_unique<CharacterSpriteSet>();
    static std::vector<DataSetLoad> sets = {
        {"Monsters",
         [](const RomImage& rom) { return monsters->load(rom); },
         {{MonsterSet::monsterNamesOffset, 384 * 10},
          {MonsterSet::esperNamesOffset, 27 * 8},
          {MonsterSet::recordsOffset, 415 * 5},
          {MonsterSet::palettesOffset, 0x3000},
          {expandedLayout.moldStartsOffset, 4},
          {expandedLayout.firstMoldOffset(), expandedLayout.moldCapacity()},
          {expandedLayout.graphicsOffset, expandedLayout.graphicsReadSize}},
         monsterPixelBytes(syntheticRom().monsters)},
        {"Portraits",
         [](const RomImage& rom) { return portraits->load(rom); },
         {{PortraitSet::palettesOffset, 608},
          {PortraitSet::paletteIndicesOffset, 18},
          {PortraitSet::lastPaletteIndexOffset, 1},
          {PortraitSet::tilesOffset, 25 * 800}},
         19 * 40 * 40},
        {"Characters",
         [](const RomImage& rom) { return characters->load(rom); },
         {{CharacterSpriteSet::frameLayoutOffset, 480},
          {CharacterSpriteSet::paletteOffset, 1024},
          {CharacterSpriteSet::graphicsBlockOffset, CharacterSpriteSet::graphicsBlockSize},
          {CharacterSpriteSet::paletteIndexOffset, 22},
          {CharacterSpriteSet::addressLowOffset, 44},
          {CharacterSpriteSet::addressBankOffset, 44}},
         size_t(CharacterSpriteSet::characterCount) * CharacterSprite::frameCount * 16 * 24},
    };
    return sets;
}

void loadSet(benchmark::State& state, const DataSetLoad& set)
{
    const RomImage& rom = syntheticRom().image;
    for (auto _ : state) {
        if (!set.load(rom)) {
            state.SkipWithError("load failed");
            break;
        }
    }
}

// What no loader can beat: copying the same bytes out of the image, and putting the
// decoded pixels in place.
void loadLowerBound(benchmark::State& state, const DataSetLoad& set)
{
    const RomImage& rom = syntheticRom().image;
    size_t readBytes = 0;
    for (const RomArea& area : set.areasRead)
        readBytes = std::max(readBytes, area.size);
    std::vector<uint8_t> buffer(readBytes);
    const std::vector<uint8_t> decoded(set.decodedPixelBytes, 1);
    std::vector<uint8_t> pixels(set.decodedPixelBytes);
    for (auto _ : state) {
        for (const RomArea& area : set.areasRead)
            rom.readExact(area.offset, buffer.data(), area.size);
        std::memcpy(pixels.data(), decoded.data(), decoded.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}

void loadEverySet(benchmark::State& state)
{
    const RomImage& rom = syntheticRom().image;
    for (auto _ : state)
        for (const DataSetLoad& set : dataSets())
            set.load(rom);
}

void everySetLowerBound(benchmark::State& state)
{
    DataSetLoad all{"All", {}, {}, 0};
    for (const DataSetLoad& set : dataSets()) {
        all.areasRead.insert(all.areasRead.end(), set.areasRead.begin(), set.areasRead.end());
        all.decodedPixelBytes += set.decodedPixelBytes;
    }
    loadLowerBound(state, all);
}

void BM_MonsterSaveWithReload(benchmark::State& state)
{
    RomImage rom = syntheticRom().image;
    auto set = std::make_unique<MonsterSet>();
    if (!set->load(rom)) {
        state.SkipWithError("load failed");
        return;
    }
    for (auto _ : state) {
        set->compact();
        if (!set->saveToRom(rom).ok || !set->load(rom)) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_MonsterSaveWithReload)->Unit(benchmark::kMillisecond);

// One brush dab as the page applies it: the pixel, the mold search, the encode.
void BM_BrushEditLarge16(benchmark::State& state)
{
    auto set = std::make_unique<MonsterSet>();
    if (!set->load(syntheticRom().image)) {
        state.SkipWithError("load failed");
        return;
    }
    IndexedImage picture;
    picture.Create(128, 128);
    for (int i = 1; i < 16; ++i)
        picture.FindOrAddColor(RgbColor(uint8_t(i * 16), 0, 0));
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = uint8_t(1 + i % 15);
    MonsterGraphic& entry = set->graphic(4);
    entry.newImage();
    entry.importImage(picture);
    int step = 0;
    for (auto _ : state) {
        ++step;
        entry.setPixel(step % 128, (step / 128) % 128, uint8_t(1 + step % 15));
        benchmark::DoNotOptimize(set->slots[entry.slotIndex].data.data());
    }
}
BENCHMARK(BM_BrushEditLarge16)->Unit(benchmark::kMicrosecond);

void registerLoads()
{
    for (const DataSetLoad& set : dataSets()) {
        benchmark::RegisterBenchmark(("BM_Load/" + set.name).c_str(), loadSet, set)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LoadLowerBound/" + set.name).c_str(), loadLowerBound, set)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_Load/AllSets", loadEverySet)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LoadLowerBound/AllSets", everySetLowerBound)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    registerLoads();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
