#pragma once

#include <string>
#include <vector>

// Starts the external program without waiting for it. The window implements it with
// the system's process start and the desktop's default programs; tests record calls.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;

    // The program (the first word) with its arguments; why it could not be started,
    // or empty when it started.
    virtual std::string startProgram(const std::vector<std::string>& words) = 0;
    // The desktop's default program for the file's type; why not, or empty.
    virtual std::string openWithDefaultProgram(const std::string& path) = 0;
};
