/*
 * Tests how the external-editor command line becomes a program and its arguments. commandWithFile
 * puts the file's name into the line at %f, or after it when there is none. splitShellWords splits
 * the result into words the way a shell would, and gives no value when a quote or escape is left
 * open.
 */
#include <gtest/gtest.h>

#include "pages/link/shell_words.h"

namespace {

// A file name with the characters a shell would trip over.
constexpr const char* file = "/home/ann/My Cache/it's $1.png";

// One case: the test name, the command line as typed, and the words expected once the file is
// filled in.
struct CommandCase {
    const char* name;
    const char* commandLine;
    std::vector<std::string> words;
};

class ExternalCommandLine : public testing::TestWithParam<CommandCase> {};

// %f becomes exactly one word (or part of one), whatever the file's name holds and
// wherever it stands.
TEST_P(ExternalCommandLine, GivesTheProgramAndItsArgumentsWithTheFile)
{
    const auto words = splitShellWords(commandWithFile(GetParam().commandLine, file));
    // Both checks print the filled-in line so a failure shows what was split.
    ASSERT_TRUE(words) << commandWithFile(GetParam().commandLine, file);
    EXPECT_EQ(*words, GetParam().words) << commandWithFile(GetParam().commandLine, file);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ExternalCommandLine,
    testing::Values(CommandCase{"Plain", "gimp %f", {"gimp", file}},
                    CommandCase{"NoFileNamedAppendsIt", "gimp", {"gimp", file}},
                    CommandCase{"ProgramInDoubleQuotes", "\"/opt/Pixel Editor/editor\" %f", {"/opt/Pixel Editor/editor", file}},
                    CommandCase{"ProgramInSingleQuotes", "'/opt/Pixel Editor/editor' -n %f",
                                {"/opt/Pixel Editor/editor", "-n", file}},
                    CommandCase{"ProgramWithEscapedBlank", "/opt/Pixel\\ Editor/editor %f", {"/opt/Pixel Editor/editor", file}},
                    CommandCase{"FileInDoubleQuotes", "editor \"%f\"", {"editor", file}},
                    CommandCase{"FileInSingleQuotes", "editor '%f'", {"editor", file}},
                    CommandCase{"FileInsideAWord", "editor --open=%f --zoom 4", {"editor", std::string("--open=") + file, "--zoom", "4"}},
                    CommandCase{"PercentSign", "editor --scale 100%% %f", {"editor", "--scale", "100%", file}},
                    CommandCase{"BlanksAround", "  editor\t %f  ", {"editor", file}}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(ShellWords, AQuoteLeftOpenIsNoCommandLine)
{
    // A double quote that never closes makes the whole line invalid, not a shorter word list.
    EXPECT_FALSE(splitShellWords("\"/opt/Pixel Editor/editor %f"));
    EXPECT_FALSE(splitShellWords("editor 'x"));
    // A trailing backslash escapes nothing and counts as left open.
    EXPECT_FALSE(splitShellWords("editor \\"));
}

TEST(ShellWords, QuotingWritesEachSingleQuoteOutsideTheQuotes)
{
    // A single quote cannot be escaped inside single quotes, so each one closes the quote, is
    // written as \', and a new quote opens. An empty string still needs '' to stay one word.
    EXPECT_EQ(shellQuoted("it's"), "'it'\\''s'");
    EXPECT_EQ(shellQuoted(""), "''");
}

} // namespace
