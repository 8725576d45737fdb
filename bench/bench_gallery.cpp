// The gallery: drawing the thumbnails of all 415 monster and esper entries (the
// Monsters and Espers pages together), fitted into 64x64 with their own palettes,
// next to a memcpy of the same number of 64x64 thumbnails as the lower bound; and the
// Characters tab's 166 field sprite thumbnails.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pages/editor.h"
#include "pages/gallery.h"
#include "pages/scripted_user_interface.h"
#include "support/sample_rom.h"
#include "support/temp_dir.h"

namespace {

struct OpenGallery {
    TempDir dir;
    ScriptedUserInterface ui;
    std::unique_ptr<Editor> editor;

    OpenGallery()
    {
        const std::string path = dir.file("bench.smc");
        SampleRom().writeTo(path, true);
        editor = std::make_unique<Editor>(ui);
        editor->openRomPath(path);
    }
};

void BM_AllMonsterAndEsperThumbnails(benchmark::State& state)
{
    OpenGallery open;
    Gallery gallery(*open.editor);
    int drawn = 0;
    for (auto _ : state) {
        drawn = 0;
        for (PictureKind tab : {PictureKind::Monster, PictureKind::Esper}) {
            open.editor->switchPage(tab);
            for (int item = 0; item < gallery.itemCount(); ++item) {
                const Surface thumbnail = gallery.thumbnail(item);
                benchmark::DoNotOptimize(thumbnail.pixels.data());
                ++drawn;
            }
        }
    }
    state.counters["thumbnails"] = drawn;
}
BENCHMARK(BM_AllMonsterAndEsperThumbnails)->Unit(benchmark::kMillisecond);

// The Characters tab: the 165 field sprite sets and the vehicles.
void BM_AllFieldSpriteThumbnails(benchmark::State& state)
{
    OpenGallery open;
    Gallery gallery(*open.editor);
    open.editor->switchPage(PictureKind::Character);
    for (auto _ : state) {
        for (int item = 0; item < gallery.itemCount(); ++item) {
            const Surface thumbnail = gallery.thumbnail(item);
            benchmark::DoNotOptimize(thumbnail.pixels.data());
        }
    }
    state.counters["thumbnails"] = gallery.itemCount();
}
BENCHMARK(BM_AllFieldSpriteThumbnails)->Unit(benchmark::kMillisecond);

void BM_CopyOf415Thumbnails(benchmark::State& state)
{
    const std::vector<uint32_t> source(size_t(Gallery::thumbnailSide) * Gallery::thumbnailSide, 0xFF102030u);
    std::vector<uint32_t> target(source.size());
    for (auto _ : state) {
        for (int i = 0; i < 415; ++i) {
            std::memcpy(target.data(), source.data(), source.size() * 4);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_CopyOf415Thumbnails)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
