/*
 * Collects the command-line words as UTF-8: on Windows by converting each word of the wide command
 * line, and elsewhere by copying argv.
 */
#include "file/command_line.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

std::vector<std::string> commandLineWords(int argc, char** argv)
{
#ifdef _WIN32
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (words != nullptr && count > 0) {
        std::vector<std::string> utf8;
        for (int i = 0; i < count; ++i) {
            // With length -1 the size includes the terminating null, so the string is made one
            // byte shorter; the second call's null lands in the string's own terminator slot.
            const int size = ::WideCharToMultiByte(CP_UTF8, 0, words[i], -1, nullptr, 0, nullptr, nullptr);
            std::string word(size_t(size > 0 ? size - 1 : 0), '\0');
            ::WideCharToMultiByte(CP_UTF8, 0, words[i], -1, word.data(), size, nullptr, nullptr);
            utf8.push_back(std::move(word));
        }
        ::LocalFree(words);
        return utf8;
    }
    ::LocalFree(words);
#endif
    // Used on other systems, and on Windows when the wide command line could not be split or held
    // no words.
    return std::vector<std::string>(argv, argv + argc);
}
