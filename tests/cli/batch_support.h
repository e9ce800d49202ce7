#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "support/file_bytes.h"
#include "support/folder_names.h"
#include "support/temporary_folder.h"

namespace zelba::testing {

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file of a folder with its bytes.
inline std::map<std::string, std::string> FolderContents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& name : FileNames(folder))
        contents[name] = ReadFile(folder + "/" + name);
    return contents;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto end = text.find('\n', from);
        lines.push_back(text.substr(from, end - from));
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return lines;
}

// The bytes `draw` writes for one code, to compare a batch's files with.
inline std::string DrawnBytes(const std::string& kind, const std::string& digits,
                              const std::string& extension,
                              const std::vector<std::string>& options = {}) {
    const TemporaryFolder folder;
    const std::string file = folder / ("picture." + extension);
    std::vector<std::string> args = {"draw", kind, digits, "-o", file};
    args.insert(args.end(), options.begin(), options.end());
    const Result r = RunCli(args);
    EXPECT_EQ(r.status, 0) << kind << " " << digits << ": " << r.err;
    return ReadFile(file);
}

// Starts zelba-cli with its output in files and, when given, its standard input from a
// descriptor; the process id.
inline pid_t Start(const std::vector<std::string>& args, const std::string& outputs,
                   int input = -1) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (input >= 0)
            dup2(input, STDIN_FILENO);
        freopen((outputs + ".out").c_str(), "w", stdout);
        freopen((outputs + ".err").c_str(), "w", stderr);
        std::vector<char*> argv = {const_cast<char*>(ZELBA_CLI_PATH)};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(ZELBA_CLI_PATH, argv.data());
        _exit(127);
    }
    return pid;
}

}  // namespace zelba::testing
