/*
 * Answers the portable file calls with POSIX ones. A descriptor from OpenToReadAtOnce stays
 * non-blocking until WaitOnReads clears that flag.
 */
#include "files/native_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zelba {

int OpenToReadAtOnce(const std::string& path) {
    return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool WaitOnReads(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    // F_SETFL replaces the status flags as a set, so the others are read first and written back.
    return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

long long ReadAt(int fd, void* buffer, std::size_t size, long long offset) {
    for (;;) {
        const ssize_t n = pread(fd, buffer, size, off_t(offset));
        // A signal that came before any byte was read is no error: the same read is repeated.
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

bool WriteMetClosedPipe() {
    return errno == EPIPE;
}

std::FILE* OpenFileStream(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::filesystem::path NativePath(std::string_view path) {
    return std::filesystem::path(path);
}

int FolderWriteError(const std::string& folder) {
    // Making an entry in a folder takes search permission besides write.
    return access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
}

}  // namespace zelba
