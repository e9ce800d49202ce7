#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/file_bytes.h"
#include "support/program_output.h"

// ZELBA_CLI_PATH, the program to run, is defined by the test target.

namespace zelba::testing {

struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs zelba-cli as a real process and collects its exit status, stdout and stderr.
// Environment assignments ("NAME=value") apply to that process alone; without them it
// runs in the C locale, so its messages are English.
// With input, that text is the program's standard input (else the test's own).
inline Result RunCli(const std::vector<std::string>& args,
                     const std::vector<std::string>& environment = {},
                     const std::string* input = nullptr) {
    // Tests run in parallel processes: each run gets a stderr file of its own.
    std::string errFile = ::testing::TempDir() + "cli_stderr_XXXXXX";
    close(mkstemp(errFile.data()));
    // English unless a test's own assignments (which come later and win) ask otherwise.
    std::string command = "env LANG=C.UTF-8 LC_ALL= LC_MESSAGES= ";
    for (const auto& assignment : environment) {
        command += ShellQuote(assignment) + ' ';
    }
    command += ShellQuote(ZELBA_CLI_PATH);
    for (const auto& a : args) {
        command += ' ';
        command += ShellQuote(a);
    }
    command += " 2>";
    command += ShellQuote(errFile);
    std::string inFile;
    if (input != nullptr) {
        inFile = ::testing::TempDir() + "cli_stdin_XXXXXX";
        const int fd = mkstemp(inFile.data());
        const bool whole = write(fd, input->data(), input->size()) == ssize_t(input->size());
        close(fd);
        EXPECT_TRUE(whole) << inFile;
        command += " <" + ShellQuote(inFile);
    }
    Result result{};
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.out.append(buffer.data(), n);
    }
    result.status = WEXITSTATUS(pclose(pipe));
    if (FILE* err = fopen(errFile.c_str(), "r")) {
        while ((n = fread(buffer.data(), 1, buffer.size(), err)) > 0) {
            result.err.append(buffer.data(), n);
        }
        fclose(err);
    }
    std::remove(errFile.c_str());
    if (!inFile.empty())
        std::remove(inFile.c_str());
    return result;
}

// How many of the system calls (strace's list, "fsync,fdatasync") zelba-cli makes, its
// threads' included, when run with the arguments; -1 when the run failed, nothing when
// strace is not installed.
inline std::optional<long> SystemCallsOf(const std::string& calls,
                                         const std::vector<std::string>& args) {
    if (std::system("command -v strace >/dev/null 2>&1") != 0)
        return std::nullopt;
    std::string counts = ::testing::TempDir() + "cli_strace_XXXXXX";
    close(mkstemp(counts.data()));
    std::string command = "strace -f -c -e trace=" + calls + " -o " + ShellQuote(counts) + " " +
                          ShellQuote(ZELBA_CLI_PATH);
    for (const std::string& arg : args)
        command += " " + ShellQuote(arg);
    const bool ran = std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    const std::string summary = ReadFile(counts);
    std::remove(counts.c_str());
    if (!ran)
        return -1;
    // Its last line: "100.00 seconds usecs/call calls errors total"; none without calls.
    const auto total = summary.rfind(" total");
    if (total == std::string::npos)
        return 0;
    std::istringstream line(summary.substr(summary.rfind('\n', total) + 1));
    double percent = 0, seconds = 0;
    long perCall = 0, made = 0;
    line >> percent >> seconds >> perCall >> made;
    return made;
}

}  // namespace zelba::testing
