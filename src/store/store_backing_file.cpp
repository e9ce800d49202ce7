// The store as a file of named values in QSettings' INI format on Linux and other Unix
// systems: $XDG_CONFIG_HOME/Quorvik/Zelba.conf. The folder stands for the key
// "Software\Quorvik", the file for the section "Zelba".
//
// QSettings reads the file. Writing goes through our own atomic writer instead of
// QSettings' sync, which on a full disk renames a file whose last write failed over the
// old one: under QSettings' lock file "Zelba.conf.lock" the file is read afresh, the
// opening's values are put into its text, and the whole text replaces the file, or the
// old file stays as it was.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMetaType>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include "base/product_names.h"
#include "files/atomic_file.h"
#include "store/ini_text.h"
#include "store/store_backing.h"

namespace zelba::store_backing {
namespace {

// Where QSettings keeps the user's file of the organisation and application.
QString SectionFileName() {
    QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.config");
    return home + u'/' + QString::fromUtf8(product::kOrganisation) + u'/' +
           QString::fromUtf8(product::kApplication) + QStringLiteral(".conf");
}

enum class PathKind { Missing, RegularFile, Other };

PathKind KindOf(const QString& fileName) {
    struct stat status {};
    if (stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return errno == ENOENT ? PathKind::Missing : PathKind::Other;
    return S_ISREG(status.st_mode) ? PathKind::RegularFile : PathKind::Other;
}

// The file's bytes, or nothing when it is there but no regular file or unreadable. It is
// opened without waiting, so that a FIFO put in its place meanwhile cannot block.
std::optional<QByteArray> ReadWhole(const QString& fileName) {
    const int fd = open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    struct stat status {};
    QByteArray bytes;
    bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    char buffer[65536];
    while (ok) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        bytes.append(buffer, got);
    }
    close(fd);
    return ok ? std::optional<QByteArray>(bytes) : std::nullopt;
}

// QSettings guards each write with the lock file "Zelba.conf.lock" and takes a
// lock left by a dead program over at once, but a program killed between
// creating the lock file and writing its own id into it leaves an empty lock
// that QSettings honours for 30 seconds. Every writer holds the lock for a few
// milliseconds only, so a lock older than a second is taken as left behind.
void ClearAbandonedLockFile(const QString& lockName) {
    constexpr int kAbandonedAfterMs = 1000;
    constexpr int kLongestWaitMs = 3000;
    QLockFile lock(lockName);
    lock.setStaleLockTime(kAbandonedAfterMs);
    if (lock.tryLock(kLongestWaitMs)) {
        lock.unlock();
    }
}

void ClearAbandonedLock(const QString& fileName) {
    // A lock left behind is removed under a second lock, "Zelba.conf.lock.rmlock",
    // and a program killed during that removal leaves the second one behind as
    // well; while it stays, no lock can be taken over.
    const QString removalLock = fileName + ".lock.rmlock";
    if (QFileInfo::exists(removalLock)) {
        ClearAbandonedLockFile(removalLock);
    }
    ClearAbandonedLockFile(fileName + ".lock");
}

// QSettings' lock of the file, held while the file is read and replaced. Taking it
// fails when the lock file cannot be made (a full disk, a folder without write access).
class FileLock {
  public:
    explicit FileLock(const QString& fileName) : lock_(fileName + ".lock") {
        constexpr int kLongestWaitMs = 10000;
        ClearAbandonedLock(fileName);
        held_ = lock_.tryLock(kLongestWaitMs);
    }
    bool held() const { return held_; }

  private:
    QLockFile lock_;
    bool held_ = false;
};

// Which version of the file a read saw: a file replaced or changed in any way since has
// another inode, size or change time.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0, changed = 0;  // nanoseconds
    bool operator==(const FileVersion&) const = default;
};

std::optional<FileVersion> VersionOf(const QString& fileName) {
    struct stat status {};
    if (stat(QFile::encodeName(fileName).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileVersion{status.st_dev, status.st_ino, status.st_size,
                       std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                       std::int64_t(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec};
}

// The last read of the file, shared by the openings of the store while the file stays as
// it was: the window opens the store several times at start and at close, and QSettings
// reads a large file anew each time (its own cache keeps only small files). Read only
// (no value is ever set on it), so dropping it never writes or reads the file.
struct LastRead {
    QString fileName;
    FileVersion version;
    std::shared_ptr<const QSettings> settings;
    std::shared_ptr<const StoredNames> names;  // made at the first opening that asks
};

LastRead& TheLastRead() {
    static LastRead last;
    return last;
}

std::shared_ptr<const QSettings> ReadSettings(const QString& fileName) {
    LastRead& last = TheLastRead();
    const std::optional<FileVersion> version = VersionOf(fileName);
    if (!version) {
        last = {};
        return nullptr;
    }
    if (last.settings && last.fileName == fileName && last.version == *version)
        return last.settings;
    auto settings = std::make_shared<const QSettings>(fileName, QSettings::IniFormat);
    // Stat again: a file replaced while QSettings read it is read again by the next opening.
    if (VersionOf(fileName) == version)
        last = {fileName, *version, settings, nullptr};
    else
        last = {};
    return settings;
}

}  // namespace

struct Section::State {
    QString fileName = SectionFileName();
    // The file as read at the opening; none when there is no regular file to read.
    std::shared_ptr<const QSettings> settings;
};

Section::Section() : state_(std::make_unique<State>()) {
    QDir().mkpath(QFileInfo(state_->fileName).absolutePath());
    state_->settings = ReadSettings(state_->fileName);
}

Section::~Section() = default;

std::shared_ptr<const StoredNames> Section::Names() const {
    if (!state_->settings)
        return std::make_shared<const StoredNames>();
    LastRead& last = TheLastRead();
    if (last.settings == state_->settings) {
        if (!last.names)
            last.names =
                std::make_shared<const StoredNames>(IndexNames(last.settings->childKeys()));
        return last.names;
    }
    return std::make_shared<const StoredNames>(IndexNames(state_->settings->childKeys()));
}

std::optional<QString> Section::TextOf(const QString& storedName) const {
    if (!state_->settings)
        return QString();
    const QVariant value = state_->settings->value(storedName);
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;  // a list, a byte array or another @-typed value
    }
    return value.toString();
}

WriteCheck Section::CheckWritable() const {
    const QFileInfo file(state_->fileName);
    if (!QDir().mkpath(file.absolutePath())) {
        return WriteCheck::SectionNotCreatable;
    }
    switch (KindOf(state_->fileName)) {
        case PathKind::Missing:
            return QFileInfo(file.absolutePath()).isWritable() ? WriteCheck::Ok
                                                               : WriteCheck::SectionNotCreatable;
        case PathKind::RegularFile:
            return file.isWritable() && QFileInfo(file.absolutePath()).isWritable()
                       ? WriteCheck::Ok
                       : WriteCheck::ValueNotSettable;
        case PathKind::Other:
            break;
    }
    return WriteCheck::ValueNotSettable;
}

bool Section::Commit(std::span<const NamedText> values) {
    const QString& fileName = state_->fileName;
    const FileLock lock(fileName);
    if (!lock.held())
        return false;
    const std::optional<QByteArray> current = ReadWhole(fileName);
    if (!current)
        return false;
    try {
        const QByteArray bytes = WithGeneralValues(*current, values);
        WriteFileAtomically(fileName.toStdString(),
                            std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const FileWriteError&) {
        return false;
    }
    return true;
}

bool Section::Exists() const {
    return KindOf(state_->fileName) == PathKind::RegularFile;
}

void Section::Remove() {
    state_->settings.reset();
    const FileLock lock(state_->fileName);
    QFile::remove(state_->fileName);
}

}  // namespace zelba::store_backing
