// The undo history: memory and time of 100 brush strokes on a 128x128 16-colour
// monster, each stroke one step, and undoing all of them. The memory counted is what
// the history's states hold beyond what they share with the state before them; the
// lower bound is the stored graphic of the slot each stroke changes (what a step
// must keep at the least to be undone).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "pages/editor.h"
#include "pages/user_interface.h"
#include "rom/monsters/monster_snapshot.h"
#include "support/sample_rom.h"
#include "support/temp_dir.h"

namespace {

// Answers nothing and shows nothing: the benchmark runs no dialog.
class SilentUserInterface : public UserInterface {
public:
    Answer askYesNoCancel(const std::string&) override { return Answer::No; }
    bool askYesNo(const std::string&, MessageIcon, Answer) override { return true; }
    bool askOkCancel(const std::string&) override { return true; }
    void tell(const std::string&, MessageIcon) override {}
    std::optional<std::string> chooseRomFile(const std::string&) override { return std::nullopt; }
    std::optional<std::string> chooseSaveRomFile(const std::string&) override { return std::nullopt; }
    std::optional<std::string> chooseExpandedRomFile(const std::string&) override { return std::nullopt; }
    std::optional<std::string> choosePaletteToImport(const std::string&) override { return std::nullopt; }
    std::optional<std::string> choosePaletteToExport(const std::string&) override { return std::nullopt; }
    std::optional<std::string> chooseAnimationExport(const std::string&, int&) override { return std::nullopt; }
    std::optional<std::string> chooseOriginalRom(const std::string&) override { return std::nullopt; }
    std::optional<std::string> choosePatchFile(const std::string&) override { return std::nullopt; }
    bool runImportDialog(const ImportRequest&, ImportHandler&) override { return false; }
    std::optional<int> chooseCopySource(const std::string&, const std::vector<std::string>&) override
    {
        return std::nullopt;
    }
    bool showExportDialog(const std::string&, std::string&, ExportFileType&, bool) override { return false; }
    int showOptionDialog(const std::string&, const std::string&, const std::string&, const std::string&) override
    {
        return -1;
    }
    void showProgress(const std::string&, int) override {}
    void closeProgress() override {}
    std::optional<std::string> chooseFolder(const std::string&, const std::string&, bool) override { return std::nullopt; }
    bool showReport(const std::string&, const std::string&, bool) override { return false; }
    void showProgressBar(const std::string&, int) override {}
    bool advanceProgressBar(int) override { return true; }
    void closeProgressBar() override {}
};

struct OpenEditor {
    TempDir dir;
    SilentUserInterface ui;
    std::unique_ptr<Editor> editor;
    int largeEntry = -1;

    OpenEditor()
    {
        const std::string path = dir.file("bench.smc");
        SampleRom().writeTo(path, true);
        editor = std::make_unique<Editor>(ui);
        editor->openRomPath(path);
        const MonsterSet& monsters = editor->data().monsters();
        for (int e = 0; e < MonsterSet::monsterCount && largeEntry < 0; ++e)
            if (monsters.graphic(e).isLarge() && monsters.graphic(e).colourCount() == 16)
                largeEntry = e;
        editor->monsterPage().selectEntry(largeEntry);
    }
};

// Strokes from the top left across the picture, each with another colour.
void strokes(MonsterPage& page, int count)
{
    for (int i = 0; i < count; ++i) {
        page.clickStrip((1 + i % 15) * 18 + 2, 5);
        page.pressView(2 * i % 256, 3 * i % 256);
        page.dragView(255 - 2 * i % 256, 255 - i % 256);
        page.releaseView();
    }
}

// Only the monster set changes here: the other sets' parts are the first state's.
size_t historyBytes(const EditHistory& history)
{
    size_t bytes = 0;
    const MonsterSnapshot* previous = nullptr;
    for (const EditHistory::State& state : history.states()) {
        if (previous) // the first state is the loaded set itself, kept once per history
            bytes += state.data.monsters.ownBytes(previous);
        previous = &state.data.monsters;
    }
    return bytes;
}

void BM_HundredBrushStrokes(benchmark::State& state)
{
    size_t bytes = 0;
    size_t slotBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OpenEditor open;
        MonsterPage& page = open.editor->monsterPage();
        state.ResumeTiming();
        strokes(page, 100);
        state.PauseTiming();
        bytes = historyBytes(open.editor->game().history());
        const MonsterSet& monsters = open.editor->data().monsters();
        slotBytes = monsters.slots[monsters.graphic(open.largeEntry).slotIndex].data.size();
        state.ResumeTiming();
    }
    state.counters["history_bytes"] = double(bytes);
    state.counters["bytes_per_stroke"] = double(bytes) / 100.0;
    state.counters["slot_bytes_bound"] = double(slotBytes);
    state.counters["ratio_to_bound"] = double(bytes) / 100.0 / double(slotBytes);
}
BENCHMARK(BM_HundredBrushStrokes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UndoHundredStrokes(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        OpenEditor open;
        MonsterPage& page = open.editor->monsterPage();
        strokes(page, 100);
        state.ResumeTiming();
        while (page.canUndo())
            page.undo();
    }
}
BENCHMARK(BM_UndoHundredStrokes)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
