#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace zelba::testing {

// A pid that no process has: a child that has been reaped.
inline pid_t EndedPid() {
    const pid_t pid = fork();
    if (pid == 0)
        std::_Exit(0);
    int status = 0;
    waitpid(pid, &status, 0);
    return pid;
}

}  // namespace zelba::testing
