#pragma once

#include <string>
#include <vector>

// A program's command-line words as UTF-8 text, the program's name first. On Windows
// they are read from the command line as the system keeps it, in UTF-16: the narrow
// argv holds them in the ANSI code page, and a path with letters outside it (a folder
// named in Cyrillic or Japanese) would be lost. Elsewhere they are argv as it is.
std::vector<std::string> commandLineWords(int argc, char** argv);
