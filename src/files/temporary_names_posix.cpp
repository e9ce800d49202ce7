#include "files/temporary_names_posix.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <charconv>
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

}  // namespace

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

}  // namespace zelba
