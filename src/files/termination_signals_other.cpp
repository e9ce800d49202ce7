#include "files/termination_signals.h"

namespace zelba {

// Without POSIX signals a write is ended only with the whole program, as QSaveFile
// leaves it: nothing here to hold or take.
void BlockTerminationSignals() {}
void ReleaseTerminationSignals() {}
void EndOnTerminationSignals() {}
TemporaryNameHeld::TemporaryNameHeld() = default;
TemporaryNameHeld::~TemporaryNameHeld() = default;
void OpenClosedStandardStreams() {}

}  // namespace zelba
