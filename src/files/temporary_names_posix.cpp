#include "files/temporary_names_posix.h"
#include "files/folder_writes_posix.h"
#include "files/temporary_name_writer.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <optional>

namespace zelba {

std::string TemporaryName() {
    static std::atomic<unsigned> counter{0};
    return kTemporaryFilePrefix + std::to_string(getpid()) + '-' +
           std::to_string(counter.fetch_add(1));
}

void RemoveTemporaryFilesIn(int folder) {
    ForEachTemporaryName(folder, [folder](const char* name) {
        struct stat status {};
        if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            unlinkat(folder, name, 0);
    });
}

bool ListingIsShort(int folder) {
    constexpr off_t kShortListing = 16384;
    struct stat status {};
    return fstat(folder, &status) == 0 && status.st_size <= kShortListing;
}

namespace {

// Whether no process of the id runs. kill(pid, 0) fails with ESRCH only then: a process
// of another user's gives EPERM, and anything else counts as running.
bool ProcessHasEnded(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

void RemoveLeftovers(int folder) {
    const pid_t self = getpid();
    ForEachTemporaryName(folder, [folder, self](const char* entry) {
        const std::optional<pid_t> pid = temporary_names::WriterOf<pid_t>(entry);
        // Only a process that has ended: a running one may be about to rename it.
        if (!pid || *pid == self || !ProcessHasEnded(*pid))
            return;
        struct stat status {};
        if (fstatat(folder, entry, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            status.st_uid != EffectiveUser())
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

}  // namespace zelba
