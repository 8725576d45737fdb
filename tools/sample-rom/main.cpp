// Writes the demo ROM: a synthetic game image with every data set the editor shows,
// for trying the program without a game ROM.
#include <iostream>
#include <string>
#include <vector>

#include "file/command_line.h"

#include "support/demo_rom.h"

namespace {

int usage(std::ostream& out, int exitCode)
{
    out << "usage: quillfern-sample-rom PATH [--no-header] [--unexpanded] [--game-version 1.0|1.1]\n"
           "Writes a synthetic ROM image to PATH, replacing any file there: 4 MiB and\n"
           "expanded (monster graphics at F2/0000), or with --unexpanded 3 MiB as the game\n"
           "is sold (E9/7000); with a 512-byte copier header unless --no-header. The code\n"
           "that names the monster graphics sits where the game version (default 1.0) has it.\n";
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    // Read as UTF-8 on every system, so a path in any script is written where it names.
    const std::vector<std::string> words = commandLineWords(argc, argv);
    std::string path;
    bool copierHeader = true;
    bool unexpanded = false;
    SampleRom rom = makeDemoRom();
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& argument = words[i];
        if (argument == "--help" || argument == "-h")
            return usage(std::cout, 0);
        if (argument == "--no-header")
            copierHeader = false;
        else if (argument == "--unexpanded")
            unexpanded = true;
        else if (argument == "--game-version" && i + 1 < words.size() && words[i + 1] == "1.0")
            rom.version = MonsterLayout::GameVersion::V1_0, ++i;
        else if (argument == "--game-version" && i + 1 < words.size() && words[i + 1] == "1.1")
            rom.version = MonsterLayout::GameVersion::V1_1, ++i;
        else if (path.empty() && !argument.empty() && argument[0] != '-')
            path = argument;
        else
            return usage(std::cerr, 2);
    }
    if (path.empty())
        return usage(std::cerr, 2);
    if (unexpanded)
        rom.makeUnexpanded();
    if (!rom.writeTo(path, copierHeader)) {
        std::cerr << "Error writing " << path << '\n';
        return 1;
    }
    return 0;
}
