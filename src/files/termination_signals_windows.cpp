// The console's ending events on Windows, with the promise the POSIX signals keep
// (termination_signals_posix.cpp): Ctrl+C, Ctrl+Break and the console's close (or the
// user's logoff, the system's shutdown) end the program only once no file stands under a
// temporary name, or are handed to the run that stops in order (a batch). The system
// calls the handler on a thread of its own, which stands here for POSIX's signal thread.
#include "files/termination_signals.h"

#include <windows.h>

#include <io.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "files/termination_holds.h"

namespace zelba {

namespace {

// The C library's numbers for the events, as a program's signal() handlers see them:
// SIGINT for Ctrl+C, SIGBREAK for Ctrl+Break, SIGTERM for the rest.
int SignalOf(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
            return SIGINT;
        case CTRL_BREAK_EVENT:
            return SIGBREAK;
        default:
            return SIGTERM;
    }
}

BOOL WINAPI TakeConsoleEvent(DWORD event) {
    const int signal = SignalOf(event);
    if (termination::HandedToStop(signal)) {
        // The run ends the program itself (EndBySignal). After the console's close,
        // logoff or shutdown the system ends the program as soon as this returns: it waits
        // meanwhile, within the seconds the system gives.
        if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
            return TRUE;
        Sleep(INFINITE);
    }
    termination::HoldNamesForTheEnd();
    EndBySignal(signal);
}

}  // namespace

[[noreturn]] void EndBySignal(int signal) {
    // A program ended by the console's events ends with STATUS_CONTROL_C_EXIT, as
    // Windows ends one that takes none; a broken pipe (EPIPE on a write) as a POSIX shell
    // reports a signal.
    const bool consoleEvent = signal == SIGINT || signal == SIGBREAK || signal == SIGTERM;
    const UINT status = consoleEvent ? UINT(STATUS_CONTROL_C_EXIT) : UINT(128 + signal);
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), status);
    ExitProcess(status);
}

// The handler is the one place the events go, from the start on: there is no mask to
// hold them back, and before EndOnTerminationSignals the handler already waits for the
// temporary names.
void BlockTerminationSignals() {
    static std::once_flag installed;
    std::call_once(installed, [] { SetConsoleCtrlHandler(&TakeConsoleEvent, TRUE); });
}

void ReleaseTerminationSignals() {}

void EndOnTerminationSignals() {
    BlockTerminationSignals();
}

void EndOnTerminationSignalsInOneThread() {
    BlockTerminationSignals();
}

void TakeTerminationSignalsBeforeAThread() {
    BlockTerminationSignals();
}

namespace {

// Whether the stream has no handle that works: none (a program started without it), or,
// for the input, a file that refuses even a read of no bytes (what wine gives a program
// whose POSIX standard input was closed).
bool IsMissing(std::FILE* stream) {
    const intptr_t handle = _get_osfhandle(_fileno(stream));
    if (handle == -1 || handle == -2 || handle == 0)
        return true;
    if (stream != stdin || GetFileType(reinterpret_cast<HANDLE>(handle)) != FILE_TYPE_DISK)
        return false;
    char none = 0;
    DWORD got = 0;
    return !ReadFile(reinterpret_cast<HANDLE>(handle), &none, 0, &got, nullptr);
}

}  // namespace

// The C library gives no file a missing stream's descriptor, but reading or writing that
// stream fails (EINVAL): a missing one is opened on NUL, so that a closed standard input
// reads as an empty list and a closed output takes what is written, as on POSIX.
void OpenClosedStandardStreams() {
    static const struct {
        std::FILE* stream;
        const wchar_t* mode;
    } kStreams[] = {{stdin, L"rb"}, {stdout, L"wb"}, {stderr, L"wb"}};
    for (const auto& standard : kStreams) {
        if (IsMissing(standard.stream))
            _wfreopen(L"NUL", standard.mode, standard.stream);
    }
}

}  // namespace zelba
