/*
 * Blocked termination signals are taken one at a time by a detached thread in sigwait. It offers
 * each to a standing stop first; with none, it waits for the temporary names and ends the program
 * by that signal. Blocking must come before that thread starts, since a new thread inherits its
 * starter's mask. Opening the closed standard streams is separate and touches no signal.
 */
#include "files/termination_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "files/termination_holds.h"

namespace zelba {

namespace {

sigset_t TerminationSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        sigaddset(&set, signal);
    return set;
}

}  // namespace

[[noreturn]] void EndBySignal(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    // With the default action back and the signal unblocked, this ends the process so that its
    // parent sees the signal; the exit below is for a return, SIGINT giving 128 + 2 = 130.
    raise(signal);
    std::_Exit(128 + signal);
}

void BlockTerminationSignals() {
    const sigset_t set = TerminationSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void ReleaseTerminationSignals() {
    const sigset_t set = TerminationSignalSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

namespace {

// Whether EndOnTerminationSignals's thread was started: by the program's start, or
// before a command of one thread started another.
std::atomic<bool> signalThreadStarted{false};

}  // namespace

void EndOnTerminationSignals() {
    std::thread([] {
        const sigset_t set = TerminationSignalSet();
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0 || termination::HandedToStop(signal))
                continue;
            // The names' mutex stays locked after this call, so nothing but the ending may follow.
            termination::HoldNamesForTheEnd();
            EndBySignal(signal);
        }
    }).detach();
    signalThreadStarted.store(true);
}

void EndOnTerminationSignalsInOneThread() {}

void TakeTerminationSignalsBeforeAThread() {
    if (signalThreadStarted.load())
        return;
    BlockTerminationSignals();
    EndOnTerminationSignals();
}

void OpenClosedStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // EBADF alone means closed; an open descriptor is left as it is.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is the closed one: all below it are open.
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

}  // namespace zelba
