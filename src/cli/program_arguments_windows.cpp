#include "cli/program_arguments.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "files/windows_names.h"

namespace zelba::cli {

// The C library's argv is in the system's code page, which has no room for every
// character of a name (a Japanese one under a Western code page): the command line is
// taken in UTF-16 instead.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // The console shows the UTF-8 bytes the program writes as the characters they are.
    SetConsoleOutputCP(CP_UTF8);
    // Bytes pass as they are: a picture written to standard output and every message end
    // their lines as on POSIX, and a list read from standard input is read as a file is.
    for (std::FILE* stream : {stdin, stdout, stderr})
        _setmode(_fileno(stream), _O_BINARY);
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(Utf8Text(wide[i]));
    LocalFree(wide);
    return arguments;
}

}  // namespace zelba::cli
