#pragma once

// The temporary names of the POSIX writers (atomic_file_posix.cpp) and what guards them:
// the signals held back while a name stands, the names made, and the leftovers of ended
// processes found and removed. For the writers alone.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "files/atomic_file.h"
#include "files/termination_signals.h"

namespace zelba {

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// Holds back the signals that end a program by default in this thread while a file has
// a temporary name, for a program that did not block them at its start.
class TerminationSignalsHeld {
  public:
    TerminationSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kTerminationSignals)
            sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~TerminationSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

    // Whether the thread held them all back already: then the program blocked them at
    // its start (termination_signals.h), takes them in one place that waits for the
    // temporary names, and no signal ends it between two writes either.
    bool HeldBefore() const {
        for (int signal : kTerminationSignals) {
            if (sigismember(&previous_, signal) != 1)
                return false;
        }
        return true;
    }

  private:
    sigset_t previous_;
};

// Everything that must not be interrupted while a file stands under a temporary name.
struct TemporaryNameGuard {
    TemporaryNameHeld names;
    TerminationSignalsHeld signals;
};

// ".zelba-tmp-PID-N", N counting the temporary names of this process.
std::string TemporaryName();

#ifdef __linux__
// Calls visit with the name of every entry the listing, a folder open for reading, holds:
// read by Linux's own call in blocks, without a directory stream, whose making took a draw
// three more system calls (a stat and two fcntl) for a listing read once.
template <typename Visit>
void ForEachEntry(int listing, Visit visit) {
    alignas(dirent64) char block[32768];  // as large as the C library's stream reads
    for (;;) {
        const ssize_t got = getdents64(listing, block, sizeof block);
        if (got <= 0)
            return;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(block + at);
            visit(entry->d_name);
            at += entry->d_reclen;
        }
    }
}
#else
template <typename Visit>
void ForEachEntry(int listing, Visit visit) {
    const int copy = dup(listing);  // the stream closes its own descriptor
    DIR* entries = copy < 0 ? nullptr : fdopendir(copy);
    if (entries == nullptr) {
        if (copy >= 0)
            close(copy);
        return;
    }
    while (const dirent* entry = readdir(entries))
        visit(entry->d_name);
    closedir(entries);
}
#endif

// Calls visit with the name of every entry of the folder that begins with the temporary
// files' prefix (kTemporaryFilePrefix).
template <typename Visit>
void ForEachTemporaryName(int folder, Visit visit) {
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    constexpr std::string_view kPrefix = kTemporaryFilePrefix;
    ForEachEntry(listing, [&](const char* name) {
        if (std::string_view(name).starts_with(kPrefix))
            visit(name);
    });
    close(listing);
}

// Removes the regular files with a temporary name from a staging folder (StagingFolders)
// of this user's. Whoever owns them: an old file moved there by an exchange keeps its
// owner, and the folder's owner asked for its removal when replacing it.
void RemoveTemporaryFilesIn(int folder);

// Whether the folder's listing is short enough to read for leftovers on every single
// file written into it: its size, as the file system gives it, at most four ext4 blocks
// (some 500 names). Reading the listing of 10,000 pictures cost a draw 2 ms, more than
// its own work, so that a script drawing one code per call into one folder slowed
// with every file; a batch, which reads the listing once for all its files, removes
// the leftovers there.
bool ListingIsShort(int folder);

// Removes what ended processes of this user's left in the folder under a temporary name:
// files, and staging folders (StagingFolders) with the files they still held. A name is
// taken only when it is exactly one TemporaryName makes and its process has ended.
void RemoveLeftovers(int folder);

}  // namespace zelba
