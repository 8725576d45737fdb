#pragma once

#include <string>
#include <vector>

// What one run of quillfern-cli left: its exit code and what it printed.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs quillfern-cli with the arguments (each passed as one word) in workFolder.
CliRun runCli(const std::vector<std::string>& arguments, const std::string& workFolder);
