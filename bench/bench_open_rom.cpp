// Opening a ROM as the editor does: reading the file once into an image, the header
// test and the size checks, then every editable data set loaded from the image. Next
// to it its lower bound in the same run: reading the same file into memory and one
// memcpy of its bytes. The file is in the page cache after the first round, so both
// measure what the program adds to the disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "pages/editor.h"
#include "pages/scripted_user_interface.h"
#include "rom/document/game_data.h"
#include "rom/rom_opening.h"
#include "support/sample_rom.h"
#include "support/temp_dir.h"

namespace {

struct SampleOnDisk {
    TempDir dir;
    std::string path = dir.file("bench.smc");
    explicit SampleOnDisk(bool asSold)
    {
        SampleRom sample;
        if (asSold)
            sample.makeUnexpanded();
        sample.writeTo(path, true);
    }
};

const SampleOnDisk& sampleOnDisk()
{
    static SampleOnDisk sample(false);
    return sample;
}

// The same pictures in the game as sold (3 MiB, graphics at E9/7000, molds in D2).
const SampleOnDisk& soldSampleOnDisk()
{
    static SampleOnDisk sample(true);
    return sample;
}

// Arg 0: the expanded sample; arg 1: the same pictures as the game as sold keeps them,
// whose layout is read from the code as well.
void BM_OpenRom(benchmark::State& state)
{
    const std::string& path = state.range(0) == 0 ? sampleOnDisk().path : soldSampleOnDisk().path;
    for (auto _ : state) {
        RomOpening opening = openRomImage(path, HeaderChoice::Auto, [] { return false; });
        auto data = std::make_unique<GameData>();
        if (!opening.image || !data->load(*opening.image)) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(data.get());
    }
}
BENCHMARK(BM_OpenRom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The editor's whole open path, as at start-up with a ROM on the command line: a new
// editor (its pages, no ROM yet) opening the sample, every data set loaded, the
// backdrop drawn behind the pictures and the first page shown. What a start-up with a
// ROM costs beyond one without.
void BM_EditorOpensRom(benchmark::State& state)
{
    const std::string& path = sampleOnDisk().path;
    for (auto _ : state) {
        ScriptedUserInterface ui;
        auto editor = std::make_unique<Editor>(ui);
        editor->openRomPath(path);
        if (!editor->romLoaded()) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(editor.get());
    }
}
BENCHMARK(BM_EditorOpensRom)->Unit(benchmark::kMillisecond);

// A new editor without a ROM: what the open path above adds to.
void BM_EditorWithoutRom(benchmark::State& state)
{
    for (auto _ : state) {
        ScriptedUserInterface ui;
        auto editor = std::make_unique<Editor>(ui);
        benchmark::DoNotOptimize(editor.get());
    }
}
BENCHMARK(BM_EditorWithoutRom)->Unit(benchmark::kMillisecond);

// Only the reading part: the file into an image, header test and size checks.
void BM_OpenRomImageOnly(benchmark::State& state)
{
    const std::string& path = sampleOnDisk().path;
    for (auto _ : state) {
        RomOpening opening = openRomImage(path, HeaderChoice::Auto, [] { return false; });
        benchmark::DoNotOptimize(opening.image->fileBytes().data());
    }
}
BENCHMARK(BM_OpenRomImageOnly)->Unit(benchmark::kMillisecond);

void BM_OpenRomLowerBound(benchmark::State& state)
{
    const std::string& path = sampleOnDisk().path;
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        std::vector<uint8_t> copy(got);
        std::memcpy(copy.data(), bytes.data(), got);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OpenRomLowerBound)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
