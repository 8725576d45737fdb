// The page work behind what the user sees while editing a monster: one step of a
// brush drag with the repaint that follows it (the whole view, and as the window does
// it, only the blocks touched, in a 256 and a 1024 view), next to a memcpy of the
// 256x256 view as the lower bound of any repaint; and selecting another entry after an edit, which
// stores the edit and decodes every entry again. The run ends with the ratio of each
// measurement to its lower bound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pages/editor.h"
#include "pages/scripted_user_interface.h"
#include "pages/document/settings.h"
#include "support/sample_rom.h"
#include "support/temp_dir.h"

namespace {

constexpr int largeSixteenColourEntry = 10;
constexpr int viewBytes = EditorPage::viewSize * EditorPage::viewSize * 4;

// An editor on the sample ROM, showing a 128x128 16-colour monster whose every tile
// is stored (the most the encoder has to do), with the pixel grid drawn.
struct EditingSession {
    TempDir dir;
    ScriptedUserInterface ui;
    std::unique_ptr<Editor> editor;

    EditingSession()
    {
        const std::string path = dir.file("bench.smc");
        SampleRom().writeTo(path, true);
        editor = std::make_unique<Editor>(ui);
        editor->openRomPath(path);
        editor->settings().grid = 1;
        editor->settings().gridMinMag = 2;

        MonsterPage& page = editor->monsterPage();
        page.selectEntry(largeSixteenColourEntry);
        IndexedImage full;
        full.Create(128, 128);
        for (int i = 1; i < 16; ++i)
            full.FindOrAddColor(RgbColor(uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i * 8)));
        for (size_t i = 0; i < full.pixels.size(); ++i)
            full.pixels[i] = uint8_t(1 + (i * 7 + i / 128) % 15);
        page.importPicture(full);
        page.setMagnification(4);
        page.clickStrip(5 * 18 + 9, 15);
    }
    bool ready() const { return editor->romLoaded() && editor->monsterPage().currentEntry() == largeSixteenColourEntry; }
    MonsterPage& page() { return editor->monsterPage(); }
};

// A pointer moving one picture pixel per mouse message, row after row of the view.
struct PointerPath {
    int step = 0;
    int viewSize = EditorPage::viewSize;
    std::pair<int, int> next(int magnification)
    {
        const int perRow = std::min(viewSize / magnification, 128); // the picture's width
        const int at = step++ % (perRow * perRow);
        const int column = (at / perRow) % 2 ? perRow - 1 - at % perRow : at % perRow; // back and forth
        return {column * magnification, (at / perRow) * magnification};
    }
};

// The session's page, or nothing (the benchmark skipped) when the ROM did not open.
MonsterPage* sessionPage(benchmark::State& state, EditingSession& session)
{
    if (session.ready())
        return &session.page();
    state.SkipWithError("sample ROM did not open");
    return nullptr;
}

// One mouse message of a drag, with or without the repaint that follows it (the part
// without shows where the step's time goes).
void BM_DragStep(benchmark::State& state, bool repaint)
{
    EditingSession session;
    MonsterPage* page = sessionPage(state, session);
    if (!page)
        return;
    PointerPath path;
    const auto [startX, startY] = path.next(page->magnification());
    page->pressView(startX, startY);
    for (auto _ : state) {
        const auto [x, y] = path.next(page->magnification());
        page->dragView(x, y);
        if (repaint)
            page->render();
        benchmark::DoNotOptimize(page->viewSurface().pixels.data());
        benchmark::ClobberMemory();
    }
    page->releaseView();
}
BENCHMARK_CAPTURE(BM_DragStep, WithRepaint, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragStep, WithoutRepaint, false)->Unit(benchmark::kMicrosecond);

// The same drag as the window paints it, in a view of arg x arg pixels (the window's
// smallest, and a large window on a large screen): the step renders the blocks it
// touched, not the whole view, so the larger view should cost about the same.
void BM_DragStepInView(benchmark::State& state)
{
    EditingSession session;
    MonsterPage* page = sessionPage(state, session);
    if (!page)
        return;
    const int side = int(state.range(0));
    page->setViewSize(side, side);
    page->setMagnification(8);
    page->render();
    PointerPath path;
    path.viewSize = side;
    const auto [startX, startY] = path.next(page->magnification());
    page->pressView(startX, startY);
    for (auto _ : state) {
        const auto [x, y] = path.next(page->magnification());
        page->dragView(x, y);
        page->renderChanges();
        benchmark::DoNotOptimize(page->viewSurface().pixels.data());
        benchmark::ClobberMemory();
    }
    page->releaseView();
}
BENCHMARK(BM_DragStepInView)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_CopyViewBytes(benchmark::State& state)
{
    const std::vector<uint8_t> source(viewBytes, 1);
    std::vector<uint8_t> destination(viewBytes);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), source.size());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyViewBytes)->Unit(benchmark::kMicrosecond);

void BM_Repaint(benchmark::State& state)
{
    EditingSession session;
    MonsterPage* page = sessionPage(state, session);
    if (!page)
        return;
    for (auto _ : state) {
        page->render();
        benchmark::DoNotOptimize(page->viewSurface().pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMicrosecond);

// Moving between two entries, each time after one brush dab (not timed) on the entry
// being left: the edit is stored, the new one is shown.
void BM_SelectEntryAfterEditWithRepaint(benchmark::State& state)
{
    EditingSession session;
    MonsterPage* page = sessionPage(state, session);
    if (!page)
        return;
    const int entries[] = {largeSixteenColourEntry, largeSixteenColourEntry + 1};
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        page->pressView(4 * (turn % 64), 8);
        page->releaseView();
        if (!page->isDirty()) {
            state.SkipWithError("the dab made no edit");
            break;
        }
        state.ResumeTiming();
        page->selectEntry(entries[++turn % 2]);
        page->render();
        benchmark::DoNotOptimize(page->viewSurface().pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SelectEntryAfterEditWithRepaint)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then how far each measurement is from its lower bound.
class LowerBoundReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
                secondsPerIteration_[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::pair<const char*, const char*> pairs[] = {
            {"BM_DragStep/WithRepaint", "BM_CopyViewBytes"},
            {"BM_Repaint", "BM_CopyViewBytes"},
            {"BM_DragStepInView/256", "BM_CopyViewBytes"},
            {"BM_DragStepInView/1024", "BM_CopyViewBytes"},
            {"BM_DragStepInView/1024", "BM_DragStepInView/256"}};
        for (const auto& [measured, bound] : pairs) {
            const auto m = secondsPerIteration_.find(measured);
            const auto b = secondsPerIteration_.find(bound);
            if (m == secondsPerIteration_.end() || b == secondsPerIteration_.end() || b->second <= 0)
                continue;
            GetOutputStream() << measured << " / " << bound << ": " << m->second / b->second << " x the lower bound ("
                              << m->second * 1e6 << " us against " << b->second * 1e6 << " us)\n";
        }
    }

private:
    std::map<std::string, double> secondsPerIteration_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    LowerBoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
