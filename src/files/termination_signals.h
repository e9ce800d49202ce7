#pragma once

#include <functional>

namespace zelba {

// The signals that end a program by default and that it treats as an interruption:
// SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE (POSIX only; elsewhere these do nothing).
//
// Blocks them in the calling thread. Called first in main, before any library starts a
// thread, so that every thread inherits the mask and no thread can be ended by one of
// them between a temporary file's creation and its rename or removal: one thread of the
// program takes them all (sigwait), and a broken pipe shows as EPIPE on the write.
void BlockTerminationSignals();

// Delivers what came while they were blocked, with their default actions, and takes them
// from now on as usual, in the calling thread: at the end of a program's work, the
// SIGPIPE of its own write to a closed pipe, which only the writing thread can take.
void ReleaseTerminationSignals();

// Starts a thread that takes the blocked signals and ends the program as each signal's
// default action would, once no file is under a temporary name. For a program that runs
// until the user ends it (the window) and for the commands of zelba-cli that wait on
// their input or run workers, so that they end as promptly as one that writes.
void EndOnTerminationSignals();

// For a command that runs on one thread from its start to its end (zelba-cli's check and
// draw), in the place of the two above: the signals keep their default actions, which end
// the program at once, as the signal thread would while no name is held. A writer holds
// them back in its own thread while its file stands under a temporary name
// (TerminationSignalsHeld), and with no other thread to take them they end the program
// once the file is in place or removed. Spares a short command the thread, its stack and
// a dozen system calls. On Windows, whose console events have no mask, the same as
// BlockTerminationSignals.
void EndOnTerminationSignalsInOneThread();

// Called by such a command before it starts a thread of its own (a write that waits for
// the disk alongside the scan check): blocks the signals in the calling thread, which the
// new thread inherits, and starts EndOnTerminationSignals's thread, as a command of many
// threads has them from its start. Nothing when that thread runs already.
void TakeTerminationSignalsBeforeAThread();

// While one stands, a signal that EndOnTerminationSignals's thread takes is handed to
// `stop`, called on that thread, instead of ending the program: for work that stops in
// order and says so (a batch), then ends the program with EndBySignal. When it goes, no
// call of `stop` is under way, and the signals end the program again.
class TerminationSignalsStop {
  public:
    explicit TerminationSignalsStop(std::function<void(int signal)> stop);
    ~TerminationSignalsStop();
    TerminationSignalsStop(const TerminationSignalsStop&) = delete;
    TerminationSignalsStop& operator=(const TerminationSignalsStop&) = delete;
};

// Ends the program as the signal's default action does (its exit status tells the
// signal), however the signals are blocked.
[[noreturn]] void EndBySignal(int signal);

// Held by a writer while one of its files stands under a temporary name, so that an
// ending by EndOnTerminationSignals waits until the file is in place or removed. A hold
// taken in one thread may be let go in another (a folder's writer keeps one while its
// staging folders stand, from its first replacement until AtomicFolderWriter::Finish).
class TemporaryNameHeld {
  public:
    TemporaryNameHeld();
    ~TemporaryNameHeld();
    TemporaryNameHeld(const TemporaryNameHeld&) = delete;
    TemporaryNameHeld& operator=(const TemporaryNameHeld&) = delete;
};

// Opens /dev/null on standard input, output and error where one of them is closed, so
// that the first file the program opens never takes their place (a list read from a
// closed standard input would otherwise be whatever file got descriptor 0). Called first
// in main.
void OpenClosedStandardStreams();

}  // namespace zelba
