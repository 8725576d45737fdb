#pragma once

#include <optional>
#include <string>
#include <vector>

// The external program's command line, written as a shell would take it: words
// separated by blanks, '...' taken literally, "..." with \ escaping " \ $ and `, and
// \ escaping the next character outside quotes. No variables, globs or pipes: the
// words are the program and its arguments.

// The text quoted for the shell: '...' with each ' written as '\''.
std::string shellQuoted(const std::string& text);

// The command line with every %f replaced by the file, quoted as the shell needs it at
// that place (bare, inside "..." or inside '...'), and %% by %. A line without %f gets
// the quoted file appended, so "gimp" alone opens the file too.
std::string commandWithFile(const std::string& commandLine, const std::string& file);

// The words of a command line; nothing when a quote is left open or a line ends in a
// lone backslash.
std::optional<std::vector<std::string>> splitShellWords(const std::string& commandLine);
