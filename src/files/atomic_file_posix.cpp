#include "files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <thread>
#include <utility>
#include <vector>

#include "files/atomic_file_testing.h"
#include "files/folder_writes_posix.h"
#include "files/termination_signals.h"

namespace zelba {

namespace {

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
std::string TemporaryName() {
    static std::atomic<unsigned> counter{0};
    return kTemporaryFilePrefix + std::to_string(getpid()) + '-' +
           std::to_string(counter.fetch_add(1));
}

// Calls visit with the name of every entry of the folder that begins with the temporary
// files' prefix (kTemporaryFilePrefix).
template <typename Visit>
void ForEachTemporaryName(int folder, Visit visit) {
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* entries = fdopendir(listing);
    if (entries == nullptr) {
        close(listing);
        return;
    }
    constexpr std::string_view kPrefix = kTemporaryFilePrefix;
    while (const dirent* entry = readdir(entries)) {
        if (std::string_view(entry->d_name).starts_with(kPrefix))
            visit(entry->d_name);
    }
    closedir(entries);
}

// Removes the regular files with a temporary name from a staging folder (StagingFolders)
// of this user's. Whoever owns them: an old file moved there by an exchange keeps its
// owner, and the folder's owner asked for its removal when replacing it.
void RemoveTemporaryFilesIn(int folder) {
    ForEachTemporaryName(folder, [folder](const char* name) {
        struct stat status {};
        if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            unlinkat(folder, name, 0);
    });
}

// Set by the tests alone (atomic_file_testing.h).
std::atomic<bool> removalsHeldBack{false};

}  // namespace

void HoldBackDisplacedFileRemovals(bool heldBack) {
    removalsHeldBack.store(heldBack);
}

// Where a folder's writer replaces files: a few folders of its own inside the folder,
// named as temporary files are, that the new file is linked into before the exchange
// with the old one takes the old one there. Every link, exchange and unlink takes the
// lock of the folders it changes (Linux's i_rwsem), and writers of many threads into
// one folder queued at that one lock: a replacement in place took it three times (the
// new file's temporary link, the exchange, the old file's unlink) where a new file takes
// it once (its link). Through a staging folder only the exchange takes the folder's
// lock, and replacing costs no more than writing anew.
//
// The old file, now in the staging folder, is removed by a few helper threads: freeing
// its blocks may wait for the disk (ext4 mounted with discard trims them before the
// unlink returns), and ext4 frees them after letting go of the folder's lock, so that
// removals in parallel threads overlap while the writers go on.
//
// The staging folders are temporary names too: they stand from a writer's first
// replacement until Finish, which waits for the removals and removes them; a hold
// (TemporaryNameHeld) makes an ending by EndOnTerminationSignals wait as long.
class StagingFolders {
  public:
    explicit StagingFolders(int folder) : folder_(folder) {}
    ~StagingFolders() {
        Finish();
        {
            const std::lock_guard lock(queueMutex_);
            stopping_ = true;
        }
        queued_.notify_all();
        for (std::thread& helper : helpers_)
            helper.join();
    }
    StagingFolders(const StagingFolders&) = delete;
    StagingFolders& operator=(const StagingFolders&) = delete;

    // The descriptor of a staging folder for one replacement, taken in turn among a few
    // so that the replacements of many threads seldom meet at one folder's lock; -1
    // where none can be made (the caller works in the folder itself). `inUse` keeps
    // Finish from removing it until the replacement is done.
    int Pick(std::shared_lock<std::shared_mutex>& inUse) {
        inUse = std::shared_lock(inUse_);
        Slot& slot = slots_[next_.fetch_add(1, std::memory_order_relaxed) % slots_.size()];
        const int fd = slot.fd.load(std::memory_order_acquire);
        if (fd >= 0)
            return fd;
        const std::lock_guard lock(making_);
        if (slot.fd.load(std::memory_order_relaxed) < 0 && !refused_)
            Make(slot);
        return slot.fd.load(std::memory_order_relaxed);
    }

    // Removes the file NAME of the staging folder STAGING, in a helper thread where one
    // runs; waits while the queue is full, so that only so many old files stand at once.
    void Remove(int staging, std::string name) {
        std::unique_lock lock(queueMutex_);
        if (!HelpersStarted()) {
            lock.unlock();
            unlinkat(staging, name.c_str(), 0);
            return;
        }
        spaceFreed_.wait(lock, [&] { return count_ < queue_.size(); });
        queue_[(first_ + count_) % queue_.size()] = Pending{staging, std::move(name)};
        // A helper is woken for every whole batch, not for every file: waking a thread
        // costs more than removing a file where the removal does not wait for the disk.
        const bool batchFilled = ++count_ % kBatch == 0;
        lock.unlock();
        if (batchFilled)
            queued_.notify_one();
    }

    // Waits for the replacements under way and the removals, then removes the staging
    // folders and lets the hold go.
    void Finish() {
        const std::unique_lock noneInUse(inUse_);
        {
            std::unique_lock lock(queueMutex_);
            draining_ = true;
            queued_.notify_all();
            done_.wait(lock, [&] { return count_ == 0 && busy_ == 0; });
            draining_ = false;
        }
        const std::lock_guard lock(making_);
        for (Slot& slot : slots_) {
            const int fd = slot.fd.exchange(-1);
            if (fd < 0)
                continue;
            if (unlinkat(folder_, slot.name.c_str(), AT_REMOVEDIR) != 0) {
                // A removal failed: what is left of this writer's goes now, or with the
                // next run's leftovers.
                RemoveTemporaryFilesIn(fd);
                unlinkat(folder_, slot.name.c_str(), AT_REMOVEDIR);
            }
            close(fd);
        }
        refused_ = false;
        held_.reset();
    }

  private:
    struct Slot {
        std::atomic<int> fd{-1};
        std::string name;
    };
    struct Pending {
        int staging = -1;
        std::string name;
    };

    // As measured with bench/batch_vs_zint.sh on fifteen cores: eight folders, so that
    // fifteen writers and the helpers seldom wait for one another's lock (more gained
    // nothing); thirty-two helpers, as many removals at once as kept a disk that trims
    // freed blocks busiest; a helper woken for every eight files, since waking one for
    // each cost more than the removal on tmpfs or ext4 without discard; and a queue that
    // bounds the old files standing at once.
    static constexpr std::size_t kFolders = 8;
    static constexpr unsigned kHelpers = 32;
    static constexpr std::size_t kBatch = 8;
    static constexpr std::size_t kQueued = 1024;

    // Makes the slot's staging folder, making_ held. A folder that cannot be made here
    // (no room, too many links, no right) is not tried again until Finish.
    void Make(Slot& slot) {
        if (!held_)
            held_.emplace();  // before the name stands
        std::string name = TemporaryName();
        int fd = -1;
        if (mkdirat(folder_, name.c_str(), 0700) == 0) {
            // O_NOFOLLOW and the owner: the folder just made, not a link or another's
            // folder put in its place meanwhile.
            fd = openat(folder_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat status {};
            if (fd >= 0 && (fstat(fd, &status) != 0 || status.st_uid != geteuid())) {
                close(fd);
                fd = -1;
            }
            if (fd < 0)
                unlinkat(folder_, name.c_str(), AT_REMOVEDIR);
        }
        if (fd < 0) {
            refused_ = true;
            bool anyMade = false;
            for (const Slot& other : slots_)
                anyMade = anyMade || other.fd.load(std::memory_order_relaxed) >= 0;
            if (!anyMade)
                held_.reset();
            return;
        }
        slot.name = std::move(name);
        slot.fd.store(fd, std::memory_order_release);
    }

    // Starts the helpers on the first removal, queueMutex_ held. False when not even one
    // could be started.
    bool HelpersStarted() {
        if (!helpers_.empty() || helpersFailed_)
            return !helpers_.empty();
        // The helpers take no signal: the program's own thread takes them.
        sigset_t all, previous;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &previous);
        try {
            queue_.resize(kQueued);
            for (unsigned i = 0; i < kHelpers; ++i)
                helpers_.emplace_back([this] { Help(); });
        } catch (const std::exception&) {
            // No memory or no more threads: as many helpers as started, or none.
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        helpersFailed_ = helpers_.empty();
        return !helpersFailed_;
    }

    // Takes the queue's files a whole batch at a time, or what there is when Finish or
    // the destructor waits.
    void Help() {
        std::vector<Pending> batch;
        batch.reserve(kBatch);
        std::unique_lock lock(queueMutex_);
        for (;;) {
            queued_.wait(
                lock, [&] { return count_ >= kBatch || (count_ > 0 && draining_) || stopping_; });
            if (count_ == 0)
                return;
            while (count_ > 0 && batch.size() < kBatch) {
                batch.push_back(std::move(queue_[first_]));
                first_ = (first_ + 1) % queue_.size();
                --count_;
            }
            ++busy_;
            lock.unlock();
            spaceFreed_.notify_all();
            while (removalsHeldBack.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // As before there were helpers, a failed removal is not reported: the new
            // file is in place, and Finish or the next run removes what is left.
            for (const Pending& pending : batch)
                unlinkat(pending.staging, pending.name.c_str(), 0);
            batch.clear();
            lock.lock();
            if (--busy_ == 0 && count_ == 0)
                done_.notify_all();
        }
    }

    const int folder_;

    std::shared_mutex inUse_;  // shared by each replacement, Finish's alone
    std::mutex making_;        // for Make and Finish
    std::array<Slot, kFolders> slots_;
    std::atomic<std::size_t> next_{0};
    bool refused_ = false;
    std::optional<TemporaryNameHeld> held_;  // while a staging folder stands

    std::mutex queueMutex_;
    std::condition_variable queued_, spaceFreed_, done_;
    std::vector<Pending> queue_;  // a ring of count_ from first_
    std::size_t first_ = 0, count_ = 0;
    unsigned busy_ = 0;      // helpers removing a batch
    bool draining_ = false;  // Finish waits
    bool stopping_ = false;
    bool helpersFailed_ = false;
    std::vector<std::thread> helpers_;
};

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// A descriptor closed when the scope ends.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closing reports errors of the last writes on some file systems: it is checked too.
    bool Close() { return close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

// What the name stands for in the folder now, without following a link.
enum class Present { Nothing, RegularFile };
struct Existing {
    Present present = Present::Nothing;
    mode_t mode = 0;
    uid_t owner = 0;
};

// The name's current entry; raises for anything but a regular file or nothing.
Existing Inspect(int folder, const char* name, const std::string& path) {
    struct stat status {};
    if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return {};
        throw FileWriteError(path, errno);
    }
    if (S_ISDIR(status.st_mode))
        throw FileWriteError(path, EISDIR);
    if (S_ISLNK(status.st_mode))
        throw NotARegularFileError(path, FileRefusal::SymbolicLink);
    if (!S_ISREG(status.st_mode))
        throw NotARegularFileError(path, FileRefusal::NotRegularFile);
    return {Present::RegularFile, status.st_mode, status.st_uid};
}

// The mode bits a replacement takes over: the permissions of a file the same user owns.
// Another user's file gives none of its bits (a set-user-ID bit least of all): the new
// file keeps the mode every new file gets.
bool TakeOverPermissions(int fd, const Existing& old) {
    if (old.present != Present::RegularFile || old.owner != geteuid())
        return true;
    return fchmod(fd, old.mode & 0777) == 0;
}

#ifdef O_TMPFILE
// Linking by the descriptor itself (AT_EMPTY_PATH) spares the walk through /proc, but
// many kernels allow it only to privileged processes: the first refusal sends this and
// every later link of the process through /proc/self/fd.
std::atomic<bool> linkByDescriptorRefused{false};

int LinkUnnamed(int fd, int folder, const char* name) {
    if (!linkByDescriptorRefused.load(std::memory_order_relaxed)) {
        if (linkat(fd, "", folder, name, AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != ENOENT && errno != EPERM)
            return -1;
        linkByDescriptorRefused.store(true, std::memory_order_relaxed);
    }
    char self[40];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return linkat(AT_FDCWD, self, folder, name, AT_SYMLINK_FOLLOW);
}

bool UnnamedFilesUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Puts the file under the temporary name (in the folder PLACE, the folder itself or a
// staging folder in it) in the place of the regular file NAME without the rename over
// it: where the two names can be exchanged, they are, and the old file is left under the
// temporary name, to be removed. ext4 (with its default auto_da_alloc) writes a file
// renamed over another to the disk at once, which made a batch into a folder of its
// earlier files several times slower than into a fresh one; an exchange is not taken
// for that pattern. False when the exchange is not possible here.
bool ExchangeIntoPlace(int place, const char* temporary, int folder, const char* name) {
#ifdef RENAME_EXCHANGE
    if (renameat2(place, temporary, folder, name, RENAME_EXCHANGE) != 0)
        return false;
    struct stat status {};
    if (fstatat(place, temporary, &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(status.st_mode)) {
        // Not the regular file seen before (a folder made there meanwhile): put it back,
        // and let the rename below replace what may be replaced.
        renameat2(place, temporary, folder, name, RENAME_EXCHANGE);
        return false;
    }
    return true;
#else
    (void)place, (void)temporary, (void)folder, (void)name;
    return false;
#endif
}

// Gives the whole file `fd` the name by a temporary name and an exchange with, or a
// rename over, whatever the name stands for: the folder's entry changes in one step, and
// a link planted meanwhile is replaced, never followed. With STAGING, where the program
// holds the ending signals back already (so that none can end it while a staging folder
// stands), the temporary name is in a staging folder and the old file is removed by its
// helpers; else both happen in the folder itself, the ending signals held meanwhile.
void RenameIntoPlace(int fd, int folder, const char* name, FileSync sync, const std::string& path,
                     StagingFolders* staging) {
    const TerminationSignalsHeld signals;
    std::shared_lock<std::shared_mutex> inUse;
    int place = -1;
    // A file forced to the disk gains nothing from the exchange: it takes the rename.
    if (staging != nullptr && sync == FileSync::None && signals.HeldBefore())
        place = staging->Pick(inUse);
    // A staging folder's own hold covers the files in it.
    std::optional<TemporaryNameHeld> held;
    if (place < 0) {
        place = folder;
        held.emplace();
    }
    std::string temporary;
    for (int attempt = 0;; ++attempt) {
        temporary = TemporaryName();
        if (LinkUnnamed(fd, place, temporary.c_str()) == 0)
            break;
        if (errno != EEXIST || attempt == 100)
            throw FileWriteError(path, errno);
    }
    if (sync == FileSync::None && ExchangeIntoPlace(place, temporary.c_str(), folder, name)) {
        if (place != folder)
            staging->Remove(place, std::move(temporary));
        else
            unlinkat(folder, temporary.c_str(), 0);
        return;
    }
    if (renameat(place, temporary.c_str(), folder, name) != 0) {
        const int error = errno;
        unlinkat(place, temporary.c_str(), 0);
        throw FileWriteError(path, error);
    }
}
#endif

// Where the kernel or the file system cannot make a file without a name: a temporary
// file beside the target, written and renamed while no signal can end the program.
void WriteThroughTemporaryName(int folder, const char* name, std::string_view bytes, FileSync sync,
                               const std::string& path) {
    const Existing old = Inspect(folder, name, path);
    const TemporaryNameGuard guard;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = TemporaryName();
        // O_EXCL: never another's file, and never through a link.
        fd = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            throw FileWriteError(path, errno);
    }
    Descriptor file(fd);
    const auto fail = [&](int error) {
        unlinkat(folder, temporary.c_str(), 0);
        throw FileWriteError(path, error);
    };
    if (!TakeOverPermissions(file.get(), old) || !WriteAll(file.get(), bytes) ||
        (sync == FileSync::ToDisk && fsync(file.get()) != 0) || !file.Close())
        fail(errno);
    if (renameat(folder, temporary.c_str(), folder, name) != 0)
        fail(errno);
}

// Writes NAME in the folder, the name a plain file name: made without a name, filled,
// then linked as NAME when nothing is there or put in the place of the regular file that
// is (through STAGING, when given).
// One of a writer's turns at making a new name (AtomicFolderWriter), held while it lives.
class NewNameTurn {
  public:
    explicit NewNameTurn(AtomicFolderWriter::NewNameTurns& turns) : turns_(turns) {
        turns_.acquire();
    }
    ~NewNameTurn() { turns_.release(); }
    NewNameTurn(const NewNameTurn&) = delete;
    NewNameTurn& operator=(const NewNameTurn&) = delete;

  private:
    AtomicFolderWriter::NewNameTurns& turns_;
};

void WriteInFolder(int folder, const char* name, std::string_view bytes, FileSync sync,
                   const std::string& path, StagingFolders* staging = nullptr,
                   AtomicFolderWriter::NewNameTurns* newNames = nullptr) {
    if (IsTemporaryFileName(name))
        throw FileWriteError(path, FileRefusal::TemporaryName);
#ifdef O_TMPFILE
    // Looking for a name that is missing takes the folder's lock as making one does: the
    // turn is taken first, and given back at once when the name stands for a file.
    std::optional<NewNameTurn> turn;
    if (newNames != nullptr)
        turn.emplace(*newNames);
    Existing old = Inspect(folder, name, path);
    if (old.present != Present::Nothing)
        turn.reset();
    const int unnamed = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (unnamed < 0) {
        if (!UnnamedFilesUnsupported(errno))
            throw FileWriteError(path, errno);
        WriteThroughTemporaryName(folder, name, bytes, sync, path);
        return;
    }
    Descriptor file(unnamed);
    if (!TakeOverPermissions(file.get(), old) || !WriteAll(file.get(), bytes) ||
        (sync == FileSync::ToDisk && fsync(file.get()) != 0))
        throw FileWriteError(path, errno);
    if (old.present == Present::Nothing) {
        if (LinkUnnamed(file.get(), folder, name) == 0)
            return;
        if (errno != EEXIST)
            throw FileWriteError(path, errno);
        // Made by someone else meanwhile: replaced as any existing file, if it may be.
        old = Inspect(folder, name, path);
        if (!TakeOverPermissions(file.get(), old))
            throw FileWriteError(path, errno);
    }
    RenameIntoPlace(file.get(), folder, name, sync, path, staging);
#else
    (void)staging, (void)newNames;
    WriteThroughTemporaryName(folder, name, bytes, sync, path);
#endif
}

// The name's file when it is a symbolic link the caller named (as cp follows one): the
// link's target, and its target in turn, relative to the link's folder.
std::string FollowNamedLinks(std::string path) {
    for (int hops = 0;; ++hops) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            return path;  // no link (or nothing): the path itself
        if (hops == 40)
            throw FileWriteError(path, ELOOP);
        const std::string_view link(target, std::size_t(length));
        const auto slash = path.rfind('/');
        if (link.front() == '/' || slash == std::string::npos)
            path = std::string(link);
        else
            path = path.substr(0, slash + 1).append(link);
    }
}

void SyncFolder(int folder) {
    fsync(folder);
}

int OpenFolder(const std::string& folder) {
    return open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Whether the folder's listing is short enough to read for leftovers on every single
// file written into it: its size, as the file system gives it, at most four ext4 blocks
// (some 500 names). Reading the listing of 10,000 pictures cost a draw 2 ms, more than
// its own work, so that a script drawing one code per call into one folder slowed
// with every file; a batch, which reads the listing once for all its files, removes
// the leftovers there.
bool ListingIsShort(int folder) {
    constexpr off_t kShortListing = 16384;
    struct stat status {};
    return fstat(folder, &status) == 0 && status.st_size <= kShortListing;
}

// A decimal number as TemporaryName writes one: digits only, no sign, no leading zero.
bool IsWrittenNumber(std::string_view text) {
    return !text.empty() && text.size() <= 20 && (text == "0" || text.front() != '0') &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in a name exactly as TemporaryName makes it ("PID-N" after the prefix);
// nothing for any other name, which is a user's.
std::optional<pid_t> WriterOf(std::string_view entry) {
    if (!IsTemporaryFileName(entry))
        return std::nullopt;
    const std::string_view rest = entry.substr(std::string_view(kTemporaryFilePrefix).size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || !IsWrittenNumber(rest.substr(0, dash)) ||
        !IsWrittenNumber(rest.substr(dash + 1)))
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (error != std::errc() || end != rest.data() + dash || pid <= 0)
        return std::nullopt;  // beyond any process id, or 0
    return pid;
}

// Whether no process of the id runs. kill(pid, 0) fails with ESRCH only then: a process
// of another user's gives EPERM, and anything else counts as running.
bool ProcessHasEnded(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

void RemoveLeftovers(int folder) {
    const pid_t self = getpid();
    ForEachTemporaryName(folder, [folder, self](const char* entry) {
        const std::optional<pid_t> pid = WriterOf(entry);
        // Only a process that has ended: a running one may be about to rename it.
        if (!pid || *pid == self || !ProcessHasEnded(*pid))
            return;
        struct stat status {};
        if (fstatat(folder, entry, &status, AT_SYMLINK_NOFOLLOW) != 0 || status.st_uid != geteuid())
            return;
        if (S_ISREG(status.st_mode)) {
            unlinkat(folder, entry, 0);
        } else if (S_ISDIR(status.st_mode)) {
            // A staging folder (StagingFolders) and the files it still held.
            const int staging =
                openat(folder, entry, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (staging >= 0) {
                RemoveTemporaryFilesIn(staging);
                close(staging);
                unlinkat(folder, entry, AT_REMOVEDIR);
            }
        }
    });
}

}  // namespace

void WriteFileAtomically(const std::string& requestedPath, std::string_view bytes, FileSync sync) {
    if (requestedPath.empty() || requestedPath.back() == '/')
        throw FileWriteError(requestedPath, EISDIR);
    const std::string path = FollowNamedLinks(requestedPath);
    const auto slash = path.rfind('/');
    const std::string directory =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.empty() || name == "." || name == "..")
        throw FileWriteError(requestedPath, EISDIR);
    Descriptor folder(OpenFolder(directory));
    if (folder.get() < 0)
        throw FileWriteError(requestedPath, errno);
    if (ListingIsShort(folder.get()))
        RemoveLeftovers(folder.get());
    try {
        WriteInFolder(folder.get(), name.c_str(), bytes, sync, requestedPath);
    } catch (const NotARegularFileError& e) {
        throw NotARegularFileError(requestedPath,
                                   e.refusal().value_or(FileRefusal::NotRegularFile));
    }
    if (sync == FileSync::ToDisk)
        SyncFolder(folder.get());
}

AtomicFolderWriter::AtomicFolderWriter(std::string folder)
    : folder_(std::move(folder)),
      fd_(OpenFolder(folder_)),
      staging_(std::make_unique<StagingFolders>(fd_)) {
    if (fd_ < 0)
        throw FileWriteError(folder_, errno);
    RemoveLeftovers(fd_);
}

AtomicFolderWriter::~AtomicFolderWriter() {
    staging_.reset();  // finished through the folder's descriptor, before it is closed
    close(fd_);
}

void AtomicFolderWriter::Finish() const {
    staging_->Finish();
}

void AtomicFolderWriter::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = folder_ + '/' + std::string(name);
    const std::string plainName(name);
    if (plainName.empty() || plainName.find('/') != std::string::npos || plainName == "." ||
        plainName == ".." || plainName.size() != std::strlen(plainName.c_str()))
        throw FileWriteError(path, FileRefusal::NotPlainName);
    WriteInFolder(fd_, plainName.c_str(), bytes, FileSync::None, path, staging_.get(), &newNames_);
}

void RemoveLeftoverTemporaryFiles(const std::string& folder) {
    Descriptor opened(OpenFolder(folder));
    if (opened.get() >= 0)
        RemoveLeftovers(opened.get());
}

void WriteIntoOpenFolder(int folder, const std::string& name, std::string_view bytes,
                         const std::string& path) {
    WriteInFolder(folder, name.c_str(), bytes, FileSync::None, path);
}

}  // namespace zelba
