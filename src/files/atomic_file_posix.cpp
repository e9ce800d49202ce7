#include "files/atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace zelba {

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : std::runtime_error("cannot write '" + path.toStdString() + "': " + reason.toStdString()),
      path_(path),
      reason_(reason) {}

namespace {

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Holds back the signals that end a program by default while a temporary file exists, so
// that the program never ends between its creation and its rename or removal. A signal
// that came meanwhile is delivered when the scope ends.
class TerminationSignalsHeld {
  public:
    TerminationSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
            sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~TerminationSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

// A temporary file beside the target; removed when it is not committed.
class TemporaryFile {
  public:
    TemporaryFile(const QByteArray& directory) {
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = directory + kTemporaryFilePrefix + QByteArray::number(getpid()) + '-' +
                    QByteArray::number(counter.fetch_add(1));
            // O_EXCL: never another process's file; mode 0666 less the umask, as any new file.
            fd_ = open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST)
                return;
        }
    }
    ~TemporaryFile() {
        if (fd_ >= 0)
            close(fd_);
        if (!committed_ && created())
            unlink(path_.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool created() const { return fd_ >= 0 || closed_; }
    int fd() const { return fd_; }
    const QByteArray& path() const { return path_; }

    // Closing reports errors of the last writes on some file systems: it is checked too.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        closed_ = true;
        return close(fd) == 0;
    }
    void Committed() { committed_ = true; }

  private:
    QByteArray path_;
    int fd_ = -1;
    bool closed_ = false;
    bool committed_ = false;
};

bool WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, std::size_t(size));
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
        size -= written;
    }
    return true;
}

// A new name lasts once the folder's entry is on the disk.
void SyncFolder(const QByteArray& directory) {
    const int folder =
        open(directory.isEmpty() ? "." : directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

// The file the path stands for: the target of a symbolic link, else the path itself.
QString ResolvedTarget(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.symLinkTarget();
        if (!target.isEmpty())
            return target;
    }
    return path;
}

#ifdef O_TMPFILE
enum class Linked { Yes, TargetExists, NotHere, Failed };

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

// Fills an unnamed file (made with O_TMPFILE) and gives it the target's name only when it
// is whole, so that it is complete or absent even after SIGKILL, nothing is left behind
// and no signal need wait. The target is relative to the folder descriptor (or
// absolute). Closes the file in every case; Failed leaves the reason in error.
Linked FillAndLink(int fd, int folder, const char* target, QByteArrayView bytes, FileSync sync,
                   int& error) {
    const auto fail = [&](int reason) {
        close(fd);
        error = reason;
        return Linked::Failed;
    };
    if (!WriteAll(fd, bytes.data(), bytes.size()))
        return fail(errno);
    if (sync == FileSync::ToDisk && fsync(fd) != 0)
        return fail(errno);
    if (LinkUnnamed(fd, folder, target) != 0) {
        error = errno;
        close(fd);
        if (error == EEXIST)
            return Linked::TargetExists;
        if (error == ENOENT && access("/proc/self/fd", X_OK) != 0)
            return Linked::NotHere;
        return Linked::Failed;
    }
    // The file is in place and whole: what close could still report was already written.
    close(fd);
    return Linked::Yes;
}

int OpenUnnamed(int folder, const char* directory) {
    return openat(folder, directory, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// A new file written unnamed and linked into place. It serves only a path that names
// nothing yet: replacing a file (or following a link) takes the rename below. NotHere
// when the file system or a missing /proc cannot do it: the rename path then.
Linked WriteNewFileUnnamed(int folder, const char* directory, const char* target,
                           QByteArrayView bytes, FileSync sync, int& error) {
    const int fd = OpenUnnamed(folder, directory);
    if (fd < 0) {
        error = errno;
        return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT
                   ? Linked::NotHere
                   : Linked::Failed;
    }
    return FillAndLink(fd, folder, target, bytes, sync, error);
}
#endif

}  // namespace

void WriteFileAtomically(const QString& requestedPath, QByteArrayView bytes, FileSync sync) {
#ifdef O_TMPFILE
    {
        const QByteArray target = QFile::encodeName(requestedPath);
        if (!target.isEmpty() && !target.endsWith('/')) {
            const qsizetype slash = target.lastIndexOf('/');
            const QByteArray directory = slash < 0 ? QByteArray() : target.left(slash + 1);
            int error = 0;
            const Linked linked =
                WriteNewFileUnnamed(AT_FDCWD, directory.isEmpty() ? "." : directory.constData(),
                                    target.constData(), bytes, sync, error);
            if (linked == Linked::Failed)
                throw FileWriteError(requestedPath, Reason(error));
            if (linked == Linked::Yes) {
                if (sync == FileSync::ToDisk)
                    SyncFolder(directory);
                return;
            }
        }
    }
#endif
    const QString path = ResolvedTarget(requestedPath);
    const QByteArray target = QFile::encodeName(path);
    if (target.isEmpty() || target.endsWith('/'))
        throw FileWriteError(requestedPath, Reason(EISDIR));
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray directory = slash < 0 ? QByteArray() : target.left(slash + 1);

    const TerminationSignalsHeld held;
    TemporaryFile temporary(directory);
    const auto fail = [&](int error) { throw FileWriteError(requestedPath, Reason(error)); };
    if (!temporary.created())
        fail(errno);
    struct stat old {};
    if (stat(target.constData(), &old) == 0) {
        if (S_ISDIR(old.st_mode))
            fail(EISDIR);
        if (fchmod(temporary.fd(), old.st_mode & 07777) != 0)
            fail(errno);
    }
    if (!WriteAll(temporary.fd(), bytes.data(), bytes.size()))
        fail(errno);
    if (sync == FileSync::ToDisk && fsync(temporary.fd()) != 0)
        fail(errno);
    if (!temporary.Close())
        fail(errno);
    if (rename(temporary.path().constData(), target.constData()) != 0)
        fail(errno);
    temporary.Committed();
    if (sync == FileSync::ToDisk)
        SyncFolder(directory);
}

AtomicFolderWriter::AtomicFolderWriter(std::string folder)
    : folder_(std::move(folder)), fd_(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0)
        throw FileWriteError(QString::fromStdString(folder_), Reason(errno));
}

AtomicFolderWriter::~AtomicFolderWriter() {
    close(fd_);
}

void AtomicFolderWriter::Write(std::string_view name, QByteArrayView bytes, int blank) const {
    const auto path = [&] { return QString::fromStdString(folder_ + '/' + std::string(name)); };
#ifdef O_TMPFILE
    char plainName[NAME_MAX + 1];
    if (name.size() < sizeof plainName) {
        name.copy(plainName, name.size());
        plainName[name.size()] = '\0';
        int error = 0;
        Linked linked = Linked::NotHere;
        if (blank >= 0) {
            linked =
                FillAndLink(std::exchange(blank, -1), fd_, plainName, bytes, FileSync::None, error);
        }
        // Without a file made ahead, or whatever went amiss with it (on another file
        // system, say), a file made now either does it or tells why not.
        if (linked == Linked::Failed || linked == Linked::NotHere)
            linked = WriteNewFileUnnamed(fd_, ".", plainName, bytes, FileSync::None, error);
        if (linked == Linked::Failed)
            throw FileWriteError(path(), Reason(error));
        if (linked == Linked::Yes)
            return;
    }
#endif
    if (blank >= 0)
        close(blank);
    WriteFileAtomically(path(), bytes, FileSync::None);
}

BlankFiles::BlankFiles(std::size_t most) {
#ifdef O_TMPFILE
    if (most == 0)
        return;
    // Twice the blank files and some to spare, so that the rest of the program never
    // runs short of descriptors.
    constexpr rlim_t kSpare = 256;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    const rlim_t wanted = 2 * rlim_t(most) + kSpare;
    if (limit.rlim_cur < wanted && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = std::min(wanted, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    capacity_ = std::min(
        most, limit.rlim_cur > kSpare ? std::size_t(limit.rlim_cur - kSpare) / 2 : std::size_t(0));
    // The table grows here, once, to its final size.
    const int highest = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, int(capacity_ + kSpare / 2));
    if (highest >= 0)
        close(highest);
    fds_.reserve(capacity_);
#else
    (void)most;
#endif
}

BlankFiles::~BlankFiles() {
    for (std::size_t i = next_.load(); i < fds_.size(); ++i)
        close(fds_[i]);
}

void BlankFiles::Make(const std::string& folder, const std::atomic<bool>& stop) {
#ifdef O_TMPFILE
    // The folder, or the nearest one above it that exists: a folder made later below it
    // is on the same file system, where a link can give a file made here its name.
    std::string existing = folder;
    struct stat status {};
    while (stat(existing.c_str(), &status) != 0) {
        if (errno != ENOENT || existing == "." || existing == "/")
            return;
        const auto slash = existing.find_last_of('/', existing.find_last_not_of('/'));
        if (slash == std::string::npos)
            existing = ".";
        else if (slash == 0)
            existing = "/";
        else
            existing.resize(slash);
    }
    if (!S_ISDIR(status.st_mode))
        return;
    const int directory = open(existing.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0)
        return;
    while (fds_.size() < capacity_ && !stop.load(std::memory_order_relaxed)) {
        const int fd = OpenUnnamed(directory, ".");
        if (fd < 0)
            break;
        fds_.push_back(fd);
    }
    close(directory);
#else
    (void)folder;
    (void)stop;
#endif
}

int BlankFiles::Take() {
    const std::size_t i = next_.fetch_add(1, std::memory_order_relaxed);
    return i < fds_.size() ? fds_[i] : -1;
}

}  // namespace zelba
