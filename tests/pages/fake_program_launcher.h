#pragma once

#include <string>
#include <vector>

#include "pages/link/program_launcher.h"

// Records the programs the editor starts, and fails with `failure` when it is set.
class FakeProgramLauncher : public ProgramLauncher {
public:
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> openedWithDefault;
    std::string failure;

    std::string startProgram(const std::vector<std::string>& words) override
    {
        started.push_back(words);
        return failure;
    }
    std::string openWithDefaultProgram(const std::string& path) override
    {
        openedWithDefault.push_back(path);
        return failure;
    }
};
