#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelba {

// Why the writers themselves refused a file, where the system did not.
enum class FileRefusal {
    SymbolicLink,    // a link in a folder written file by file, never followed
    NotRegularFile,  // a FIFO, a device or the like where the file would go
    NotPlainName,    // a name for a folder's writer that holds '/' or NUL, or is "." or ".."
    TemporaryName,   // a name the writers keep for their temporary files
};

// A file that could not be written. The old file, if any, is as it was and no
// temporary file is left. what() is "cannot write 'PATH': REASON", in English; error()
// or refusal() tells the reason to a caller that says it in another language. Paths are
// UTF-8.
class FileWriteError : public std::runtime_error {
  public:
    // The system's error (errno); the reason is its text.
    FileWriteError(std::string path, int error);
    FileWriteError(std::string path, FileRefusal refusal);
    // A reason from elsewhere, as its text alone.
    FileWriteError(std::string path, std::string reason);

    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }
    int error() const { return error_; }  // 0 when the system gave none
    const std::optional<FileRefusal>& refusal() const { return refusal_; }

  private:
    std::string path_;
    std::string reason_;
    int error_ = 0;
    std::optional<FileRefusal> refusal_;
};

// The English reason of a refusal, as what() gives it.
std::string RefusalReason(FileRefusal refusal);

// The name in a folder written file by file is a symbolic link, a FIFO, a device or
// anything else but a regular file: it is neither followed nor replaced.
class NotARegularFileError : public FileWriteError {
  public:
    using FileWriteError::FileWriteError;
};

// Whether a written file is forced to the disk before it takes the place of the old one.
// A sync costs milliseconds on a disk: one document pays it, a batch of thousands of
// pictures renames without it (each file is still whole or absent for every reader and
// after any kill of the program; only a power cut may leave the newest ones empty).
enum class FileSync : bool { None, ToDisk };

// Writes the bytes so that the path always names either the old file or the whole new
// one, written once:
// - the file is made without a name in the target's folder (where the kernel allows it)
//   and named only when whole; an existing file is replaced by renaming the whole new one
//   over it;
// - a symbolic link the caller named is followed, as cp follows it, and its target
//   replaced; the target must then be a regular file or nothing;
// - a replaced file gets the mode a new file gets (0666 less the umask), or the old
//   file's permission bits when the same user owns it; never a set-user-ID, set-group-ID
//   or sticky bit;
// - temporary files of earlier runs that ended without removing them are removed, where
//   the folder's listing is short (some 500 names; a longer one is left to the next
//   AtomicFolderWriter, which reads it once for many files).
// Raises FileWriteError (NotARegularFileError for a FIFO, a device and the like).
void WriteFileAtomically(const std::string& path, std::string_view bytes,
                         FileSync sync = FileSync::ToDisk);

// Where an AtomicFolderWriter replaces files, and the helper threads that remove the old
// ones (atomic_file_posix.cpp).
class StagingFolders;

// Many files written into one folder, each with the guarantees of WriteFileAtomically
// and without a sync (FileSync::None), but following no link: each write happens through
// the folder's descriptor, and a name that stands for a symbolic link or anything else
// but a regular file is refused with NotARegularFileError. Write may be called from
// several threads at once.
//
// Where the writing thread holds the ending signals back already (BlockTerminationSignals),
// an existing file is replaced through a few staging folders of the writer's own inside
// the folder (named as temporary files are): the new file is linked there and exchanged
// with the old one in one step, and helper threads remove the old one, so that a batch
// into a folder of its earlier files costs about what one into a fresh folder costs.
// They stand until Finish (or the destructor), and an ending by EndOnTerminationSignals
// waits as long. Elsewhere a write replaces in the folder itself, since a signal could
// end the program while a staging folder stands. Either way every name shows the old
// file or the whole new one at every moment.
class AtomicFolderWriter {
  public:
    // Raises FileWriteError naming the folder when it cannot be opened.
    explicit AtomicFolderWriter(std::string folder);
    // Waits as Finish does.
    ~AtomicFolderWriter();
    AtomicFolderWriter(const AtomicFolderWriter&) = delete;
    AtomicFolderWriter& operator=(const AtomicFolderWriter&) = delete;

    // Writes FOLDER/NAME, NAME a plain file name. Raises FileWriteError naming that path.
    void Write(std::string_view name, std::string_view bytes) const;

    // Waits for the writes under way and the removal of the old files they displaced,
    // then removes the staging folders: no temporary name of this writer stands in the
    // folder when it returns. A later Write makes them anew.
    void Finish() const;

    // As many new names as are made in the folder at once, whatever the number of threads
    // that call Write: each takes the folder's lock, and more writers than this only
    // queued there, spinning in the kernel. A turn covers the link alone; the nameless file
    // is made and filled before it, in parallel. Taken with the making and filling as well,
    // two turns made a fresh batch of 10,000 JAN-13 files on tmpfs twice the floor's time,
    // and the link alone 1.0-1.1x; three or four turns were a little quicker on tmpfs but
    // cost a quarter more CPU on ext4 (bench/batch_vs_zint.sh, fifteen cores).
    // Replacements, which go through the staging folders, are not held back.
    static constexpr int kNewNamesAtOnce = 2;

    // Turns that so many threads hold at once while the others sleep. Not
    // std::counting_semaphore: libstdc++'s spins and yields before it sleeps, and fifteen
    // writers queued for two turns made a batch burn five cores waiting (strace: 217,000
    // sched_yield calls for 10,000 files).
    class NewNameTurns {
      public:
        explicit NewNameTurns(int count) : free_(count) {}
        void acquire() {
            std::unique_lock lock(mutex_);
            freed_.wait(lock, [this] { return free_ > 0; });
            --free_;
        }
        void release() {
            {
                const std::lock_guard lock(mutex_);
                ++free_;
            }
            freed_.notify_one();
        }

      private:
        std::mutex mutex_;
        std::condition_variable freed_;
        int free_;
    };

  private:
    std::string folder_;
    int fd_ = -1;
    std::unique_ptr<StagingFolders> staging_;
    mutable NewNameTurns newNames_{kNewNamesAtOnce};
    // Whether the last name written was missing, and so the next one likely is: a guess
    // that spares a new name its lookup (atomic_file_posix.cpp).
    mutable std::atomic<bool> namesNew_{true};
    // The writer's number among the process's writers: each writing thread opens the
    // folder anew for itself, once per writer (atomic_file_posix.cpp).
    std::uint64_t serial_ = 0;
};

// The names of the temporary files and staging folders the writers make: this, the
// writing process's id, '-' and a number, both in decimal (".zelba-tmp-4711-0"), so that
// a later run can tell a leftover of a process that has ended from a user's file or a
// file still being written.
inline constexpr char kTemporaryFilePrefix[] = ".zelba-tmp-";

// Whether a name is one file's name within its folder: not empty, "." or "..", without a
// slash or a NUL byte.
inline bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Whether a file name begins with the temporary files' prefix. Such names are the
// writers' own: WriteFileAtomically and AtomicFolderWriter refuse to give one to a file
// (FileWriteError), so that no file written for the user looks like a leftover.
inline bool IsTemporaryFileName(std::string_view name) {
    return name.starts_with(kTemporaryFilePrefix);
}

// Removes from the folder the temporary files of processes that no longer run (left by a
// SIGKILL or a power cut between a file's temporary name and its own), as an
// AtomicFolderWriter does on its folder and WriteFileAtomically on a folder whose listing
// is short. Only a name exactly as the writers make it is taken (the prefix, a process id
// from 1 and a number, in decimal without leading zeros, and nothing after), only when
// this user owns it and only when no process of that id runs. The folder may be missing.
void RemoveLeftoverTemporaryFiles(const std::string& folder);

}  // namespace zelba
