#pragma once

#include <string>
#include <vector>

// What one run of a program left: its exit code and what it printed.
struct ProcessRun {
    int exitCode = -1; // -1 when it could not be started or did not exit by itself
    std::string out;
    std::string err;
};

struct ProcessOptions {
    std::string workFolder;                  // where it runs; empty: here
    std::vector<std::string> removeVariables; // taken out of its environment
};

// Runs program with the arguments, each passed as one word however it is spelled
// (spaces, quotes, letters of any script: UTF-8), without a shell, and waits for it.
// Its output is caught in files of a folder of its own. POSIX: fork and exec; Windows:
// CreateProcessW with the command line quoted as the C runtime splits it again.
ProcessRun runProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const ProcessOptions& options = {});
