#include "files/atomic_file.h"

#include <cerrno>

#include <QFileInfo>
#include <QSaveFile>

namespace zelba {

// Where there are no POSIX calls: QSaveFile writes beside the target and renames, and
// every step's result is checked so that a failed write is never committed.
void WriteFileAtomically(const std::string& path, std::string_view bytes, FileSync /*sync*/) {
    const QString name = QString::fromStdString(path);
    const QFileInfo info(name);
    if (info.isDir())
        throw FileWriteError(path, EISDIR);
    if (info.exists() && !info.isFile())
        throw NotARegularFileError(path, FileRefusal::NotRegularFile);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw FileWriteError(path, file.errorString().toStdString());
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileWriteError(path, reason.toStdString());
    }
    if (!file.commit())
        throw FileWriteError(path, file.errorString().toStdString());
}

// Without a folder descriptor to hold, each file goes the way of a single one, a link
// in the folder refused first.
AtomicFolderWriter::AtomicFolderWriter(std::string folder) : folder_(std::move(folder)) {
    if (!QFileInfo(QString::fromStdString(folder_)).isDir())
        throw FileWriteError(folder_, ENOTDIR);
}

// QSaveFile's rename replaces the old file in the folder itself: no staging folder.
class StagingFolders {};

AtomicFolderWriter::~AtomicFolderWriter() = default;

void AtomicFolderWriter::Finish() const {}

void AtomicFolderWriter::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = folder_ + '/' + std::string(name);
    if (QFileInfo(QString::fromStdString(path)).isSymLink())
        throw NotARegularFileError(path, FileRefusal::SymbolicLink);
    WriteFileAtomically(path, bytes, FileSync::None);
}

// QSaveFile removes its own temporary file on every failure it sees.
void RemoveLeftoverTemporaryFiles(const std::string& /*folder*/) {}

}  // namespace zelba
