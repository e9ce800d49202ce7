#include "files/termination_holds.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

#include "files/termination_signals.h"

namespace zelba {

namespace {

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

}  // namespace

namespace termination {

bool HandedToStop(int signal) {
    StopTaker& taker = Stopper();
    const std::lock_guard lock(taker.mutex);
    if (!taker.stop)
        return false;
    taker.stop(signal);
    return true;
}

void HoldNamesForTheEnd() {
    TemporaryNames& names = Names();
    std::unique_lock lock(names.mutex);
    names.released.wait(lock, [&] { return names.held == 0; });
    // Never again unlocked: no hold is taken or let go while the program ends.
    lock.release();
}

}  // namespace termination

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

}  // namespace zelba
