#include "files/termination_signals.h"

#include <cstdlib>

namespace zelba {

// Without POSIX signals a write is ended only with the whole program, as QSaveFile
// leaves it: nothing here to hold or take.
void BlockTerminationSignals() {}
void ReleaseTerminationSignals() {}
void EndOnTerminationSignals() {}
void EndOnTerminationSignalsInOneThread() {}
void TakeTerminationSignalsBeforeAThread() {}
TerminationSignalsStop::TerminationSignalsStop(std::function<void(int)>) {}
TerminationSignalsStop::~TerminationSignalsStop() = default;
[[noreturn]] void EndBySignal(int signal) {
    std::_Exit(128 + signal);
}
TemporaryNameHeld::TemporaryNameHeld() = default;
TemporaryNameHeld::~TemporaryNameHeld() = default;
void OpenClosedStandardStreams() {}

}  // namespace zelba
