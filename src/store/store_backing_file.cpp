// The store as a file of named values, QSettings' native format on Linux and
// other Unix systems: $XDG_CONFIG_HOME/Quorvik/Zelba.conf. The folder stands for
// the key "Software\Quorvik", the file for the section "Zelba".

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMetaType>
#include <QSettings>
#include <QVariant>

#include "store/store_backing.h"

namespace zelba::store_backing {
namespace {

QString KeyFolder(const QSettings& settings) {
    return QFileInfo(settings.fileName()).absolutePath();
}

// Enough of a file's identity to tell whether a write replaced it.
struct FileState {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;

    bool operator==(const FileState&) const = default;
};

FileState StateOf(const QString& fileName) {
    const std::filesystem::path path = QFile::encodeName(fileName).toStdString();
    std::error_code error;
    FileState state;
    state.exists = std::filesystem::exists(path, error);
    if (state.exists) {
        state.size = std::filesystem::file_size(path, error);
        state.modified = std::filesystem::last_write_time(path, error);
    }
    return state;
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

}  // namespace

void CreateKey(const QSettings& settings) {
    QDir().mkpath(KeyFolder(settings));
}

WriteCheck CheckWritable(QSettings& settings) {
    if (!QDir().mkpath(KeyFolder(settings))) {
        return WriteCheck::SectionNotCreatable;
    }
    const bool sectionExists = QFileInfo::exists(settings.fileName());
    if (settings.isWritable()) {
        return WriteCheck::Ok;
    }
    return sectionExists ? WriteCheck::ValueNotSettable : WriteCheck::SectionNotCreatable;
}

bool Commit(QSettings& settings) {
    ClearAbandonedLock(settings.fileName());
    const FileState before = StateOf(settings.fileName());
    settings.sync();
    switch (settings.status()) {
        case QSettings::NoError:
            return true;
        case QSettings::AccessError:
            return false;
        case QSettings::FormatError:
            // QSettings keeps the first error only: a malformed file read at the
            // opening hides a failed write. A successful write always puts a new
            // file in place.
            return StateOf(settings.fileName()) != before;
    }
    return false;
}

bool SectionExists(const QSettings& settings) {
    return QFileInfo::exists(settings.fileName());
}

void RemoveSection(QSettings& settings) {
    // Settle what this opening holds first, so that nothing recreates the file
    // when the store closes.
    settings.clear();
    settings.sync();
    QFile::remove(settings.fileName());
}

std::optional<QString> TextOf(const QSettings& settings, const QString& storedName) {
    const QVariant value = settings.value(storedName);
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;  // a list, a byte array or another @-typed value
    }
    return value.toString();
}

}  // namespace zelba::store_backing
