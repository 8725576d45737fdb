// Both programs answer --version as processes, without a display: the editor must
// not reach the window system for it (a terminal over ssh, a package check).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "about/program_version.h"
#include "support/process_runner.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
};

// Runs the program with no display in its environment and collects standard output.
ProgramRun runWithoutDisplay(const std::string& program, const std::string& argument)
{
    const ProcessRun run =
        runProcess(program, {argument}, {{}, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
    return ProgramRun{run.exitCode, run.out};
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

struct Program {
    const char* name;
    const char* path;
    // A library only this program names (the editor's window toolkit).
    const char* ownLibrary;
};

const std::vector<Program> programs = {
    {"quillfern-cli", QUILLFERN_CLI_PATH, "libpng "},
#ifdef QUILLFERN_EDITOR_PATH
    {"quillfern", QUILLFERN_EDITOR_PATH, "Qt "},
#endif
};

} // namespace

TEST(ProgramVersion, EachProgramPrintsTheBuildsVersionLicenceAndLibrariesWithoutADisplay)
{
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        const ProgramRun run = runWithoutDisplay(program.path, "--version");
        EXPECT_EQ(run.exitCode, 0);
        const std::vector<std::string> lines = linesOf(run.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), std::string(program.name) + " " + programVersion);
        EXPECT_NE(run.out.find("GPL-3.0-or-later"), std::string::npos) << run.out;
        EXPECT_TRUE(lines.back().starts_with("Libraries: ")) << run.out;
        EXPECT_NE(lines.back().find(program.ownLibrary), std::string::npos) << run.out;
    }
}

TEST(ProgramVersion, TheEditorsHelpNeedsNoDisplayEither)
{
#ifdef QUILLFERN_EDITOR_PATH
    const ProgramRun run = runWithoutDisplay(QUILLFERN_EDITOR_PATH, "--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with("Usage: quillfern [ROM]")) << run.out;
#else
    GTEST_SKIP() << "the editor is not built";
#endif
}

namespace {

// The caption every window and message box shows is made from the one version:
// "Quillfern V. " and its major and minor numbers.
TEST(ProgramVersion, TheCaptionIsMadeFromTheVersion)
{
    const std::string version = programVersion;
    const size_t secondDot = version.find('.', version.find('.') + 1);
    ASSERT_NE(secondDot, std::string::npos) << version;
    EXPECT_EQ(std::string(programCaption), "Quillfern V. " + version.substr(0, secondDot));
    EXPECT_EQ(std::string(programCaption), "Quillfern V. 2.12");
}

} // namespace
