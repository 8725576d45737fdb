// Fitting a 128x128 true-colour picture to a game entry: reduced to 15 colours and a
// background (libimagequant and a median cut, each followed by the k-means rounds on
// the game's steps, the better kept; dithered onto them when asked), mapped onto
// a 16-colour palette, each with and without dithering; and the import preview's
// refresh after the user changes the colour mode, with the fit alone as its lower
// bound (the file is read once, so the refresh should cost little more than the fit).
// libimagequant may work on several threads (OpenMP): the CPU time of the reductions
// is the whole process's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "image/colour_reduction.h"
#include "pages/editor.h"
#include "pages/scripted_user_interface.h"
#include "pages/document/settings.h"
#include "support/sample_rom.h"
#include "support/shaded_sprite.h"
#include "support/temp_dir.h"

namespace {

constexpr int side = 128;

const RgbaImage& benchPicture()
{
    static const RgbaImage picture = shadedSprite(side, false);
    return picture;
}

// A 16-colour palette of the kind a monster has: colour 0 and shades of the sprite's hues.
std::vector<RgbColor> entryPalette()
{
    std::vector<RgbColor> palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back(RgbColor(uint8_t(16 * i), uint8_t(200 - 8 * i), uint8_t(40 + 12 * i)));
    return palette;
}

void BM_ReduceTo15Colours(benchmark::State& state)
{
    const bool dither = state.range(0) != 0;
    for (auto _ : state) {
        ColourReduction reduced = reduceColours(benchPicture(), 16, dither);
        if (!reduced.ok)
            state.SkipWithError("the reduction failed");
        benchmark::DoNotOptimize(reduced.picture.pixels.data());
    }
}
BENCHMARK(BM_ReduceTo15Colours)->ArgName("dither")->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_MapOntoPalette(benchmark::State& state)
{
    const bool dither = state.range(0) != 0;
    const std::vector<RgbColor> palette = entryPalette();
    for (auto _ : state) {
        ColourReduction mapped = mapOntoPalette(benchPicture(), palette, dither);
        benchmark::DoNotOptimize(mapped.picture.pixels.data());
    }
}
BENCHMARK(BM_MapOntoPalette)->ArgName("dither")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The import dialog on a 128x128 monster of the sample ROM with a true-colour file
// under the cursor; each round the user picks the mode again and the preview follows.
struct PreviewSession {
    TempDir dir;
    ScriptedUserInterface ui;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<ImportHandler> handler;
    std::string picturePath = dir.file("sprite.png");

    PreviewSession()
    {
        const std::string rom = dir.file("bench.smc");
        SampleRom().writeTo(rom, true);
        editor = std::make_unique<Editor>(ui);
        editor->openRomPath(rom);
        writeTrueColourPng(picturePath, benchPicture(), false);
        handler = editor->monsterPage().importHandler();
    }
};

void BM_PreviewAfterModeChange(benchmark::State& state)
{
    PreviewSession session;
    const ColourMode mode = ColourMode(state.range(0));
    session.handler->setColourMode(mode == ColourMode::Reduce ? ColourMode::CurrentPalette : ColourMode::Reduce);
    session.handler->preview(session.picturePath); // the file is read here, once
    for (auto _ : state) {
        session.handler->setColourMode(mode);
        ImportPreview shown = session.handler->preview(session.picturePath);
        if (shown.figures.empty())
            state.SkipWithError("the preview shows no fitted picture");
        benchmark::DoNotOptimize(shown.picture.pixels.data());
        state.PauseTiming();
        session.handler->setColourMode(mode == ColourMode::Reduce ? ColourMode::CurrentPalette : ColourMode::Reduce);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewAfterModeChange)
    ->MeasureProcessCPUTime()
    ->ArgName("mode")
    ->Arg(int(ColourMode::Reduce))
    ->Arg(int(ColourMode::CurrentPalette))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
