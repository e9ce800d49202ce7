#include "files/termination_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace zelba {

namespace {

sigset_t TerminationSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        sigaddset(&set, signal);
    return set;
}

// How many holds stand. A count rather than a shared lock, because a hold may be let go
// by another thread than the one that took it, which a shared_mutex does not allow. As a
// shared lock gave itself to every reader, a hold is never refused, so that a thread
// that keeps one may take another.
struct TemporaryNames {
    std::mutex mutex;
    std::condition_variable released;
    unsigned long held = 0;
};

TemporaryNames& Names() {
    // Never destroyed: a signal may come while static objects are destroyed at exit.
    static TemporaryNames* const names = new TemporaryNames;
    return *names;
}

// Who a signal goes to instead of the ending (TerminationSignalsStop); never destroyed,
// as Names().
struct StopTaker {
    std::mutex mutex;
    std::function<void(int)> stop;
};

StopTaker& Stopper() {
    static StopTaker* const taker = new StopTaker;
    return *taker;
}

// Hands the signal to the stop that stands; false when none does.
bool HandedToStop(int signal) {
    StopTaker& taker = Stopper();
    const std::lock_guard lock(taker.mutex);
    if (!taker.stop)
        return false;
    taker.stop(signal);
    return true;
}

}  // namespace

[[noreturn]] void EndBySignal(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    std::_Exit(128 + signal);
}

TerminationSignalsStop::TerminationSignalsStop(std::function<void(int)> stop) {
    StopTaker& taker = Stopper();
    const std::lock_guard lock(taker.mutex);
    taker.stop = std::move(stop);
}

TerminationSignalsStop::~TerminationSignalsStop() {
    StopTaker& taker = Stopper();
    const std::lock_guard lock(taker.mutex);
    taker.stop = nullptr;
}

void BlockTerminationSignals() {
    const sigset_t set = TerminationSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void ReleaseTerminationSignals() {
    const sigset_t set = TerminationSignalSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void EndOnTerminationSignals() {
    std::thread([] {
        const sigset_t set = TerminationSignalSet();
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0 || HandedToStop(signal))
                continue;
            TemporaryNames& names = Names();
            // Never again unlocked: no hold is taken or let go while the program ends.
            std::unique_lock lock(names.mutex);
            names.released.wait(lock, [&] { return names.held == 0; });
            EndBySignal(signal);
        }
    }).detach();
}

TemporaryNameHeld::TemporaryNameHeld() {
    TemporaryNames& names = Names();
    const std::lock_guard lock(names.mutex);
    ++names.held;
}

TemporaryNameHeld::~TemporaryNameHeld() {
    TemporaryNames& names = Names();
    const std::lock_guard lock(names.mutex);
    if (--names.held == 0)
        names.released.notify_all();
}

void OpenClosedStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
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
