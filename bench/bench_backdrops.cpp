// Decoding the 55 battle backgrounds, building the 60 previews and both
// backdrops, next to copying the previews' bytes as the lower bound.
#include <benchmark/benchmark.h>

#include <cstring>

#include "rom/backgrounds/backdrops.h"
#include "support/background_rom_data.h"
#include "support/rom_builder.h"

namespace {

// Builds the synthetic headered ROM image once per benchmark, before its timed loop, so building
// the ROM is never part of the measurement.
struct RomInMemory {
    RomImage image;
    RomInMemory()
    {
        RomBuilder rom;
        BackgroundRomData::make(1).placeInto(rom);
        image = rom.image(true);
    }
};

void BM_LoadBackgroundsAndBuildBackdrops(benchmark::State& state)
{
    RomInMemory rom;
    for (auto _ : state) {
        // A fresh Backdrops each round, so the time includes its construction along with the first
        // ApplyBackdrop on it.
        Backdrops backdrops;
        backdrops.ApplyBackdrop(7, rom.image);
        benchmark::DoNotOptimize(backdrops.largeBackdrop.pixels.data());
    }
}
BENCHMARK(BM_LoadBackgroundsAndBuildBackdrops)->Unit(benchmark::kMillisecond);

void BM_ApplyAnotherBackdrop(benchmark::State& state)
{
    RomInMemory rom;
    Backdrops backdrops;
    // This untimed first apply runs before the loop, so the loop measures only switching from one
    // background to another.
    backdrops.ApplyBackdrop(7, rom.image);
    int background = 0;
    for (auto _ : state) {
        backdrops.ApplyBackdrop(background, rom.image);
        // Steps through 0 to Backdrops::count - 1, then wraps back to 0.
        background = (background + 1) % Backdrops::count;
        benchmark::DoNotOptimize(backdrops.largeBackdrop.pixels.data());
    }
}
BENCHMARK(BM_ApplyAnotherBackdrop)->Unit(benchmark::kMicrosecond);

void BM_CopyPreviewBytes(benchmark::State& state)
{
    // Backdrops::count pictures of 128x128 at 4 bytes a pixel.
    const size_t bytes = size_t(Backdrops::count) * 128 * 128 * 4;
    std::vector<uint8_t> source(bytes, 1);
    std::vector<uint8_t> destination(bytes);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), bytes);
        benchmark::DoNotOptimize(destination.data());
        // Keeps the copy from being dropped as a dead store.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPreviewBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
