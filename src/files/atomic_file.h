#pragma once

#include <atomic>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArrayView>
#include <QString>

namespace zelba {

// A file that could not be written. The old file, if any, is as it was and no
// temporary file is left. what() is "cannot write 'PATH': REASON".
class FileWriteError : public std::runtime_error {
  public:
    FileWriteError(const QString& path, const QString& reason);

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

  private:
    QString path_;
    QString reason_;
};

// Whether a written file is forced to the disk before it takes the place of the old one.
// A sync costs milliseconds on a disk: one document pays it, a batch of thousands of
// pictures renames without it (each file is still whole or absent for every reader and
// after any kill of the program; only a power cut may leave the newest ones empty).
enum class FileSync : bool { None, ToDisk };

// Writes the bytes so that the path always names either the old file or the whole new
// one: on Linux a path that names nothing yet gets a file written without a name and
// linked into place whole; otherwise a temporary file beside the path is renamed into
// place. An existing
// file keeps its permissions; a new one gets the usual ones (0666 less the umask). A
// symbolic link is followed and its target replaced. Interruption and termination
// signals wait until the file is in place or removed. Raises FileWriteError.
void WriteFileAtomically(const QString& path, QByteArrayView bytes,
                         FileSync sync = FileSync::ToDisk);

// Many files written into one folder, each with the guarantees of WriteFileAtomically
// and without a sync (FileSync::None). The folder is opened once, so that a file costs
// no walk of the folder's path: on Linux a new file is written without a name and
// linked into place by its descriptor; a file that exists already is replaced through
// WriteFileAtomically. Write may be called from several threads at once.
class AtomicFolderWriter {
  public:
    // Raises FileWriteError naming the folder when it cannot be opened.
    explicit AtomicFolderWriter(std::string folder);
    ~AtomicFolderWriter();
    AtomicFolderWriter(const AtomicFolderWriter&) = delete;
    AtomicFolderWriter& operator=(const AtomicFolderWriter&) = delete;

    // Writes FOLDER/NAME, NAME a plain file name, into the blank file when one is given
    // (a descriptor from BlankFiles::Take, closed here in every case). Raises
    // FileWriteError naming that path.
    void Write(std::string_view name, QByteArrayView bytes, int blank = -1) const;

  private:
    std::string folder_;
    int fd_ = -1;
};

// Unnamed files made ahead of their bytes while the program is busy with something else
// (reading its fonts, say), so that AtomicFolderWriter::Write later only fills and names
// them. An unused one vanishes with its descriptor, as with the program however it ends:
// nothing of them is ever seen in a folder. Linux only; elsewhere none are made.
class BlankFiles {
  public:
    // Room for up to `most`, fewer when the process may not open twice as many
    // descriptors. Call before the threads that use them exist: growing the table of
    // descriptors of a process with threads waits for the other processors.
    explicit BlankFiles(std::size_t most);
    ~BlankFiles();  // closes the ones not taken
    BlankFiles(const BlankFiles&) = delete;
    BlankFiles& operator=(const BlankFiles&) = delete;

    std::size_t capacity() const { return capacity_; }

    // Makes them for files of the folder: in the folder, or in the nearest existing one
    // above it when the folder is yet to be made. Ends early when `stop` is set (from
    // another thread) or the system refuses one. Call once, before any Take.
    void Make(const std::string& folder, const std::atomic<bool>& stop);

    // A blank file's descriptor, each once; -1 when none is left. Any thread.
    int Take();

  private:
    std::size_t capacity_ = 0;
    std::vector<int> fds_;
    std::atomic<std::size_t> next_{0};
};

// The names of the temporary files WriteFileAtomically makes begin with this, so that
// whatever finds one (a test, a clean-up) can tell it from a user's file.
inline constexpr char kTemporaryFilePrefix[] = ".zelba-tmp-";

}  // namespace zelba
