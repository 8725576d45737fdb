// The editor's start-up as a user meets it, a whole process each time: the window
// without a ROM, and the same with the sample ROM given on the command line (every
// data set read, the backdrop drawn, the first page shown). The difference is what a
// ROM adds to the start-up. Runs the built editor on Qt's offscreen platform; it
// leaves when its event loop first runs (QUILLFERN_QUIT_AT_START).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "support/sample_rom.h"
#include "support/temp_dir.h"

#ifdef QUILLFERN_EDITOR_PATH
namespace {

struct Workspace {
    TempDir dir;
    std::string rom = dir.file("game.smc");
    std::string home = dir.file("home");
    Workspace() { SampleRom().writeTo(rom, true); }
};

Workspace& workspace()
{
    static Workspace shared;
    return shared;
}

// Arg 0: no ROM; arg 1: the sample ROM. Settings go to a folder of the benchmark's
// own, so the user's recent files and window place are neither read nor changed.
void BM_EditorStartUp(benchmark::State& state)
{
    std::string command = "HOME='" + workspace().home + "' XDG_CONFIG_HOME='" + workspace().home +
                          "' XDG_RUNTIME_DIR='" + workspace().dir.file("") + "' QT_QPA_PLATFORM=offscreen "
                          "QUILLFERN_QUIT_AT_START=1 '" QUILLFERN_EDITOR_PATH "'";
    if (state.range(0) == 1)
        command += " '" + workspace().rom + "'";
    command += " > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
    }
}
BENCHMARK(BM_EditorStartUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
#endif

BENCHMARK_MAIN();
