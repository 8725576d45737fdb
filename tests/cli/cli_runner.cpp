#include "cli_runner.h"

#include "support/process_runner.h"

CliRun runCli(const std::vector<std::string>& arguments, const std::string& workFolder)
{
    // Run inside the work folder: a command that wrongly writes into the current
    // folder leaves its files there, not in the source tree.
    const ProcessRun run = runProcess(QUILLFERN_CLI_PATH, arguments, {workFolder, {}});
    return CliRun{run.exitCode, run.out, run.err};
}
