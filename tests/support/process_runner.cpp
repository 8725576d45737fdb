/*
 * Runs a program to its end, with input from the null device and its output and error streams sent
 * to files in a temporary folder. It then returns the exit code and both texts. On Windows it
 * builds a quoted command line and a wide environment block for CreateProcessW; elsewhere it uses
 * fork and execve with a filtered copy of environ. In both cases -1 means the program couldn't be
 * started, and on POSIX also that it didn't exit normally.
 */
#include "support/process_runner.h"

#include "file/utf8_path.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// What the program printed, as text: Windows' line ends (its C runtime writes text
// with \r\n) read as \n.
std::string fileText(const std::string& path)
{
    const std::vector<uint8_t> bytes = readFileBytes(path);
    std::string text(bytes.begin(), bytes.end());
#ifdef _WIN32
    std::string lines;
    for (size_t i = 0; i < text.size(); ++i) {
        // Drops a \r only when a \n follows it; a lone \r is kept.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lines += text[i];
    }
    text = std::move(lines);
#endif
    return text;
}

#ifdef _WIN32

std::wstring wide(const std::string& utf8)
{
    return pathFromUtf8(utf8).wstring();
}

// One word of a command line as CommandLineToArgvW and the C runtime split it: in
// quotes, a quote as \", and backslashes doubled only where a quote follows them.
std::wstring quotedWord(const std::wstring& word)
{
    std::wstring text = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

// The environment as CreateProcessW takes it, less the variables named.
std::wstring environmentWithout(const std::vector<std::string>& names)
{
    std::wstring block;
    wchar_t* const strings = ::GetEnvironmentStringsW();
    // The block is NUL-terminated strings ending in an empty one, so the walk stops at the first
    // empty string.
    for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1) {
        const std::wstring text = entry;
        bool removed = false;
        for (const std::string& name : names) {
            const std::wstring prefix = wide(name) + L"=";
            // Windows variable names ignore case, so the "name=" prefix is compared without case.
            removed = removed || _wcsnicmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
        }
        if (!removed)
            block += text + L'\0';
    }
    ::FreeEnvironmentStringsW(strings);
    // The second NUL ends the block, as CreateProcessW requires.
    return block + L'\0';
}

HANDLE inheritableFile(const std::string& path)
{
    // Inheritable, so the child can use the handle as a standard stream. CREATE_ALWAYS empties any
    // earlier file.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

int run(const std::string& program, const std::vector<std::string>& arguments, const ProcessOptions& options,
        const std::string& outPath, const std::string& errPath)
{
    // The program is also the first word, since no application name is given and Windows takes it
    // from the command line.
    std::wstring commandLine = quotedWord(wide(program));
    for (const std::string& argument : arguments)
        commandLine += L" " + quotedWord(wide(argument));
    std::wstring environment = environmentWithout(options.removeVariables);
    const HANDLE out = inheritableFile(outPath);
    const HANDLE err = inheritableFile(errPath);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // The null device as input, so the child never waits on a read.
    const HANDLE in = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const std::wstring folder = options.workFolder.empty() ? std::wstring() : wide(options.workFolder);
    // Handle inheritance must be on for the std handles to reach the child.
    // CREATE_UNICODE_ENVIRONMENT matches the wide block.
    const bool started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                          CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                                          folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    ::CloseHandle(in);
    ::CloseHandle(out);
    ::CloseHandle(err);
    if (!started)
        return -1;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    // Stays -1 if the exit code can't be read.
    DWORD exitCode = DWORD(-1);
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return int(exitCode);
}

#else

int run(const std::string& program, const std::vector<std::string>& arguments, const ProcessOptions& options,
        const std::string& outPath, const std::string& errPath)
{
    // execve takes non-const char pointers. The strings outlive the exec because the child runs on
    // copies of this memory.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool removed = false;
        for (const std::string& name : options.removeVariables)
            removed = removed || text.rfind(name + "=", 0) == 0;
        if (!removed)
            environment.push_back(*entry);
    }
    environment.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Only calls that are safe between fork and exec; any failure ends the child
        // with 127, as a shell's would.
        const int in = ::open("/dev/null", O_RDONLY);
        // Created readable and writable by the owner only, and emptied if present.
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(127);
        // The folder changes before execve, so a relative program path is found from the work
        // folder.
        if (!options.workFolder.empty() && ::chdir(options.workFolder.c_str()) != 0)
            ::_exit(127);
        ::execve(program.c_str(), argv.data(), environment.data());
        ::_exit(127);
    }
    int status = 0;
    // Waits again if a signal interrupts the wait. Any other error gives -1.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A child ended by a signal also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

} // namespace

ProcessRun runProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const ProcessOptions& options)
{
    const TempDir outputs;
    const std::string outPath = outputs.file("out.txt");
    const std::string errPath = outputs.file("err.txt");
    ProcessRun result;
    // The files are read only after run returns, when the child has ended. If they were never
    // made, as when fork fails, both texts come back empty.
    result.exitCode = run(program, arguments, options, outPath, errPath);
    result.out = fileText(outPath);
    result.err = fileText(errPath);
    return result;
}
