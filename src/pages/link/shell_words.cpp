/*
 * Builds and splits shell-style command lines: shellQuoted wraps text in single quotes,
 * commandWithFile puts the file where %f stands, quoted to suit the quoting in force there, and
 * splitShellWords breaks a line into words, honouring quotes and backslashes. Both scanners follow
 * the same quoting state through quoteAfter, so a %f inside quotes, or a file name holding quotes
 * or blanks, still comes out as the intended single word.
 */
#include "pages/link/shell_words.h"

namespace {

enum class Quote { None, Single, Double };

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Inside "...": the characters the shell still treats specially there get a backslash.
std::string doubleQuotedContent(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string fileAt(Quote quote, const std::string& file)
{
    switch (quote) {
    case Quote::None: return shellQuoted(file);
    case Quote::Double: return doubleQuotedContent(file);
    // Inside single quotes nothing escapes, so the quote is closed, the file added in its own
    // quotes and the quote reopened: 'x %f' with a.png gives 'x ''a.png''', split back to one word
    // "x a.png".
    case Quote::Single: return "'" + shellQuoted(file) + "'"; // close, quoted file, reopen
    }
    // Reached only for a value outside the enum, which is treated as unquoted.
    return shellQuoted(file);
}

// The quoting in force after character c, given the quoting before it (a backslash
// escape is handled by the caller).
Quote quoteAfter(Quote quote, char c)
{
    if (quote == Quote::None && c == '\'')
        return Quote::Single;
    if (quote == Quote::None && c == '"')
        return Quote::Double;
    if ((quote == Quote::Single && c == '\'') || (quote == Quote::Double && c == '"'))
        return Quote::None;
    return quote;
}

} // namespace

std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        // A single quote becomes '\'' (close, escaped quote, reopen); e.g. it's gives 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string commandWithFile(const std::string& commandLine, const std::string& file)
{
    std::string command;
    bool fileNamed = false;
    Quote quote = Quote::None;
    for (size_t i = 0; i < commandLine.size(); ++i) {
        const char c = commandLine[i];
        // "%%" yields a literal "%"; a lone % or one followed by any other character is copied as
        // it is.
        if (c == '%' && i + 1 < commandLine.size() && (commandLine[i + 1] == 'f' || commandLine[i + 1] == '%')) {
            const bool isFile = commandLine[i + 1] == 'f';
            command += isFile ? fileAt(quote, file) : "%";
            fileNamed = fileNamed || isFile;
            ++i;
            continue;
        }
        command += c;
        // Outside single quotes a backslash carries the next character along unchanged, so an
        // escaped quote switches no quoting.
        if (c == '\\' && quote != Quote::Single && i + 1 < commandLine.size()) {
            command += commandLine[++i]; // an escaped character changes no quoting
            continue;
        }
        quote = quoteAfter(quote, c);
    }
    // With no %f the file is appended as one quoted word, after a space unless the command is
    // empty or already ends in a blank.
    if (!fileNamed) {
        const bool endsInBlank = !command.empty() && isBlank(command.back());
        command += (command.empty() || endsInBlank ? "" : " ") + shellQuoted(file);
    }
    return command;
}

std::optional<std::vector<std::string>> splitShellWords(const std::string& commandLine)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    Quote quote = Quote::None;
    for (size_t i = 0; i < commandLine.size(); ++i) {
        const char c = commandLine[i];
        // inWord, not an empty word, decides whether a word ends here, so '' yields an empty word.
        if (quote == Quote::None && isBlank(c)) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        // Unquoted, a backslash keeps the next character literally; a backslash with nothing after
        // it makes the whole line invalid.
        if (c == '\\' && quote == Quote::None) {
            if (++i == commandLine.size())
                return std::nullopt;
            word += commandLine[i];
            continue;
        }
        if (c == '\\' && quote == Quote::Double && i + 1 < commandLine.size()) {
            const char next = commandLine[i + 1];
            if (next == '"' || next == '\\' || next == '$' || next == '`') {
                word += next;
                ++i;
                continue;
            }
        }
        const Quote after = quoteAfter(quote, c);
        // Quote characters that open or close quoting are left out of the word; the other kind of
        // quote inside quotes is kept.
        if (after == quote)
            word += c;
        quote = after;
    }
    // An unclosed quote yields nothing rather than a partial list of words.
    if (quote != Quote::None)
        return std::nullopt;
    if (inWord)
        words.push_back(word);
    return words;
}
