#pragma once

#include "pages/link/program_launcher.h"

// Starts the external program as a process of its own (it outlives the editor), or
// hands the file to the desktop's default program for its type.
class QtProgramLauncher : public ProgramLauncher {
public:
    std::string startProgram(const std::vector<std::string>& words) override;
    std::string openWithDefaultProgram(const std::string& path) override;
};
