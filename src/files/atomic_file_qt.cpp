#include "files/atomic_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace zelba {

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : std::runtime_error("cannot write '" + path.toStdString() + "': " + reason.toStdString()),
      path_(path),
      reason_(reason) {}

// Where there are no POSIX calls: QSaveFile writes beside the target and renames, and
// every step's result is checked so that a failed write is never committed.
void WriteFileAtomically(const QString& path, QByteArrayView bytes, FileSync /*sync*/) {
    if (QFileInfo(path).isDir())
        throw FileWriteError(path, QStringLiteral("is a folder"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileWriteError(path, file.errorString());
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileWriteError(path, reason);
    }
    if (!file.commit())
        throw FileWriteError(path, file.errorString());
}

// Without a folder descriptor to hold, each file goes the way of a single one.
AtomicFolderWriter::AtomicFolderWriter(std::string folder) : folder_(std::move(folder)) {
    if (!QFileInfo(QString::fromStdString(folder_)).isDir())
        throw FileWriteError(QString::fromStdString(folder_), QStringLiteral("is not a folder"));
}

AtomicFolderWriter::~AtomicFolderWriter() = default;

void AtomicFolderWriter::Write(std::string_view name, QByteArrayView bytes, int /*blank*/) const {
    WriteFileAtomically(QString::fromStdString(folder_ + '/' + std::string(name)), bytes,
                        FileSync::None);
}

BlankFiles::BlankFiles(std::size_t /*most*/) {}

BlankFiles::~BlankFiles() = default;

void BlankFiles::Make(const std::string&, const std::atomic<bool>&) {}

int BlankFiles::Take() {
    return -1;
}

}  // namespace zelba
