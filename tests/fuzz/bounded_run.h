#pragma once

// zelba-cli run by the fuzz tests: a child with nothing on standard input and its output
// thrown away, its stderr kept, killed when it runs past a bound.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/file_bytes.h"

namespace zelba::testing {

struct Outcome {
    bool ended = false;  // false: killed at the bound
    int status = 0;
    std::string err;
};

// Runs zelba-cli with the arguments in the folder (which keeps its stderr); `prepare`, when
// given, runs in the child first (a memory limit, say).
inline Outcome RunBounded(const std::vector<std::string>& args, const std::string& folder,
                          std::chrono::seconds bound, void (*prepare)() = nullptr) {
    const std::string errPath = folder + "/stderr";
    const pid_t child = fork();
    if (child == 0) {
        if (prepare != nullptr)
            prepare();
        const int in = open("/dev/null", O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv{const_cast<char*>(ZELBA_CLI_PATH)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(ZELBA_CLI_PATH, argv.data());
        _exit(127);
    }
    Outcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(child, &outcome.status, WNOHANG) == child) {
            outcome.ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!outcome.ended) {
        kill(child, SIGKILL);
        waitpid(child, &outcome.status, 0);
    }
    outcome.err = ReadFile(errPath);
    return outcome;
}

}  // namespace zelba::testing
