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
#include "files/staging_folders_posix.h"
#include "files/temporary_names_posix.h"
#include "files/termination_signals.h"

namespace zelba {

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
    if (old.present != Present::RegularFile || old.owner != EffectiveUser())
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

#ifdef O_TMPFILE
// Links the whole nameless file as NAME, which must be missing, in one of the writer's
// turns where it has them; 0, or the system's error (EEXIST when the name stands for
// anything, a link included, which is left as it is).
int LinkAsNewName(int fd, int folder, const char* name, AtomicFolderWriter::NewNameTurns* turns) {
    std::optional<NewNameTurn> turn;
    if (turns != nullptr)
        turn.emplace(*turns);
    // Read before the turn is given back, whose wake-up may set errno.
    return LinkUnnamed(fd, folder, name) == 0 ? 0 : errno;
}
#endif

// Writes NAME in the folder, the name a plain file name: made without a name, filled,
// then linked as NAME when nothing is there or put in the place of the regular file that
// is (through STAGING, when given).
//
// NAMES_NEW, a folder writer's guess that the name is missing (as the last one was),
// spares a new name the lookup before the write: where the file system keeps nothing of a
// missing name (tmpfs), that lookup takes the folder's lock, and the link looks the name
// up again under it. A guess that fails costs one refused link, after which the name is
// looked at as any existing one; the link never replaces anything, so a guess changes no
// outcome.
void WriteInFolder(int folder, const char* name, std::string_view bytes, FileSync sync,
                   const std::string& path, StagingFolders* staging = nullptr,
                   AtomicFolderWriter::NewNameTurns* newNames = nullptr,
                   std::atomic<bool>* namesNew = nullptr) {
    if (IsTemporaryFileName(name))
        throw FileWriteError(path, FileRefusal::TemporaryName);
#ifdef O_TMPFILE
    const bool guessedNew = namesNew != nullptr && namesNew->load(std::memory_order_relaxed);
    const auto guessNext = [namesNew, guessedNew](bool nextNew) {
        if (namesNew != nullptr && nextNew != guessedNew)
            namesNew->store(nextNew, std::memory_order_relaxed);
    };
    Existing old;
    if (!guessedNew)
        old = Inspect(folder, name, path);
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
        const int error = LinkAsNewName(file.get(), folder, name, newNames);
        if (error == 0) {
            guessNext(true);
            return;
        }
        if (error != EEXIST)
            throw FileWriteError(path, error);
        // Made by someone else meanwhile, or there before a guess: replaced as any
        // existing file, if it may be.
        old = Inspect(folder, name, path);
        if (!TakeOverPermissions(file.get(), old))
            throw FileWriteError(path, errno);
    }
    guessNext(false);
    RenameIntoPlace(file.get(), folder, name, sync, path, staging);
#else
    (void)staging, (void)newNames, (void)namesNew;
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

namespace {

// Each writing thread's own open file description of the writer's folder. Every call
// through a descriptor takes a reference to its description while other threads share
// the descriptor table, and one description that all the workers of a batch share kept
// that count's cache line moving between their cores. The thread's own is opened from
// the writer's descriptor itself, so it is the same folder, however its path has changed
// since; it is closed when the thread ends, or when the thread writes through another
// writer (told apart by a number no other writer of the process takes, so that one made
// where an earlier one stood never finds the earlier's folder).
class ThreadFolder {
  public:
    ThreadFolder() = default;
    ~ThreadFolder() {
        if (fd_ >= 0)
            close(fd_);
    }
    ThreadFolder(const ThreadFolder&) = delete;
    ThreadFolder& operator=(const ThreadFolder&) = delete;

    // The thread's descriptor of FOLDER, writer number WRITER's folder; FOLDER itself
    // where no other can be opened.
    int Of(std::uint64_t writer, int folder) {
        if (writer_ != writer) {
            if (fd_ >= 0)
                close(std::exchange(fd_, -1));
            fd_ = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            writer_ = writer;
        }
        return fd_ >= 0 ? fd_ : folder;
    }

  private:
    std::uint64_t writer_ = 0;
    int fd_ = -1;
};

std::atomic<std::uint64_t> writersMade{0};

}  // namespace

AtomicFolderWriter::AtomicFolderWriter(std::string folder)
    : folder_(std::move(folder)),
      fd_(OpenFolder(folder_)),
      staging_(std::make_unique<StagingFolders>(fd_)),
      serial_(++writersMade) {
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
    if (!IsPlainFileName(name))
        throw FileWriteError(path, FileRefusal::NotPlainName);
    const std::string plainName(name);
    thread_local ThreadFolder own;
    WriteInFolder(own.Of(serial_, fd_), plainName.c_str(), bytes, FileSync::None, path,
                  staging_.get(), &newNames_, &namesNew_);
}

uid_t EffectiveUser() {
    static const uid_t user = geteuid();
    return user;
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
