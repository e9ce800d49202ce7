#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zelba {

// A folder that no one but this user can change: what a file read back from it was
// written by, which a cache must know before it trusts what it reads. Every read and
// write goes through the folder's descriptor, opened once and checked then, so that the
// folder cannot be swapped for another one meanwhile, and no symbolic link in it is
// followed.
class PrivateFolder {
  public:
    // The folder PATH, made (mode 0700) as far as it and the folders above it are
    // missing; nothing when it is not a folder (a symbolic link to one is not taken), is
    // not this user's own, or its group or others may write to it. A folder above it may
    // be anyone's: whoever could change it could only move this one away, not change
    // what is in it.
    static std::optional<PrivateFolder> Open(const std::string& path);

    // A moved folder takes the descriptor with it; the one moved from holds none.
    PrivateFolder(PrivateFolder&& other) noexcept
        : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}
    PrivateFolder& operator=(PrivateFolder&& other) noexcept {
        std::swap(path_, other.path_);
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~PrivateFolder();  // closes the descriptor, each platform by its own call

    // The bytes of the file NAME (a plain file name) when it is a regular file of this
    // user's of at most `limit` bytes; nothing when it is missing, a symbolic link,
    // anything else, or larger, which is found out by reading no more than `limit` + 1
    // bytes of it.
    std::optional<std::string> Read(const std::string& name, std::size_t limit) const;

    // Writes the file NAME whole, as AtomicFolderWriter writes a file: made without a
    // name (or under a name taken with O_EXCL) and named only when whole, never through
    // a symbolic link (a name that stands for one is refused). Raises FileWriteError.
    void Write(const std::string& name, std::string_view bytes) const;

    const std::string& path() const { return path_; }

  private:
    PrivateFolder(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::string path_;
    int fd_ = -1;
};

}  // namespace zelba
