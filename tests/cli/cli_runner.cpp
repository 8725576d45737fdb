#include "cli_runner.h"

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

#include "support/file_bytes.h"

namespace {

std::string quoted(const std::string& argument)
{
    std::string text = "'";
    for (char c : argument)
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

std::string fileText(const std::string& path)
{
    const std::vector<uint8_t> bytes = readFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

CliRun runCli(const std::vector<std::string>& arguments, const std::string& workFolder)
{
    const std::string outPath = workFolder + "/cli-out.txt";
    const std::string errPath = workFolder + "/cli-err.txt";
    // Run inside the work folder: a command that wrongly writes into the current
    // folder leaves its files there, not in the source tree.
    std::string command = "cd " + quoted(workFolder) + " && " + quoted(QUILLFERN_CLI_PATH);
    for (const std::string& argument : arguments)
        command += " " + quoted(argument);
    command += " >" + quoted(outPath) + " 2>" + quoted(errPath);
    const int status = std::system(command.c_str());
    CliRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = fileText(outPath);
    run.err = fileText(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}
