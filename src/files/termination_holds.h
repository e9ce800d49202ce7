#pragma once

// What the POSIX signal thread and the Windows console handler share
// (termination_holds.cpp): the count of temporary names held, and the stop a run puts in
// the ending's place. Not for use outside the termination_signals_* files.
namespace zelba::termination {

// Hands the signal to the stop that stands (TerminationSignalsStop); false when none does.
bool HandedToStop(int signal);

// Waits until no temporary name is held, and from then on keeps any from being taken or
// let go: the program is about to end.
void HoldNamesForTheEnd();

}  // namespace zelba::termination
