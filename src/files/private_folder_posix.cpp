#include "files/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "files/atomic_file.h"
#include "files/folder_writes_posix.h"

namespace zelba {

namespace {

// Makes the folders of the path as far as they are missing, each for this user alone.
void MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0700);
    }
    mkdir(path.c_str(), 0700);
}

// Only this user may put a file there: the folder is the user's own, and neither its
// group nor others may write to it (with an access control list, the group bits are its
// mask, which bounds every other entry).
bool OnlyThisUserWrites(const struct stat& folder) {
    return S_ISDIR(folder.st_mode) && folder.st_uid == EffectiveUser() &&
           (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::optional<PrivateFolder> PrivateFolder::Open(const std::string& requested) {
    std::string path = requested;
    // A trailing slash would follow a symbolic link in the last place despite O_NOFOLLOW.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    if (path.empty()) {
        return std::nullopt;
    }
    // Opened before anything is made: a folder there already, as at every call but the
    // first, spares the program a refused mkdir for each folder of its path.
    constexpr int kOpening = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = open(path.c_str(), kOpening);
    if (fd < 0 && errno == ENOENT) {
        MakeFolders(path);
        fd = open(path.c_str(), kOpening);
    }
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !OnlyThisUserWrites(status)) {
        close(fd);
        return std::nullopt;
    }
    return PrivateFolder(std::move(path), fd);
}

PrivateFolder::~PrivateFolder() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

std::optional<std::string> PrivateFolder::Read(const std::string& name, std::size_t limit) const {
    if (!IsPlainFileName(name)) {
        return std::nullopt;
    }
    // O_NONBLOCK: a FIFO put there is refused below, never waited on.
    const int fd = openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == EffectiveUser() &&
        std::size_t(status.st_size) <= limit) {
        // One byte more than the file had: a file grown since is not taken either.
        std::string read(std::size_t(status.st_size) + 1, '\0');
        std::size_t got = 0;
        bool failed = false;
        while (got < read.size() && !failed) {
            const std::size_t asked = read.size() - got;
            const ssize_t n = ::read(fd, read.data() + got, asked);
            if (n == 0) {
                break;
            }
            if (n > 0) {
                got += std::size_t(n);
                // Every byte the file had, and less than asked: the read stopped at the
                // file's end, and no further read need see it end.
                if (std::size_t(n) < asked && got == std::size_t(status.st_size))
                    break;
            } else {
                failed = errno != EINTR;
            }
        }
        if (!failed && got <= std::size_t(status.st_size)) {
            read.resize(got);
            bytes = std::move(read);
        }
    }
    close(fd);
    return bytes;
}

void PrivateFolder::Write(const std::string& name, std::string_view bytes) const {
    const std::string path = path_ + '/' + name;
    if (!IsPlainFileName(name)) {
        throw FileWriteError(path, "it is no plain file name");
    }
    WriteIntoOpenFolder(fd_, name, bytes, path);
}

}  // namespace zelba
