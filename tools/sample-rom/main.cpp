// Writes the demo ROM: a synthetic game image with every data set the editor shows,
// for trying the program without a game ROM.
#include <iostream>
#include <string>

#include "support/demo_rom.h"

namespace {

int usage(std::ostream& out, int exitCode)
{
    out << "usage: quillfern-sample-rom PATH [--no-header]\n"
           "Writes a synthetic ROM image (4 MiB, with a 512-byte copier header unless\n"
           "--no-header) to PATH, replacing any file there.\n";
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    std::string path;
    bool copierHeader = true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h")
            return usage(std::cout, 0);
        if (argument == "--no-header")
            copierHeader = false;
        else if (path.empty() && !argument.empty() && argument[0] != '-')
            path = argument;
        else
            return usage(std::cerr, 2);
    }
    if (path.empty())
        return usage(std::cerr, 2);
    if (!makeDemoRom().writeTo(path, copierHeader)) {
        std::cerr << "Error writing " << path << '\n';
        return 1;
    }
    return 0;
}
