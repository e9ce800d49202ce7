#pragma once

// Opening files by their UTF-8 names on every system: POSIX takes the bytes as they are,
// Windows the names' UTF-16 (native_files_windows.cpp), so that a Japanese name means
// the same file whatever the system's code page.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelba {

// The file opened for reading without waiting (a FIFO without a writer does not hold the
// open, a terminal does not become the controlling one); -1 and errno when it cannot be
// (EISDIR for a folder where the system opens none).
int OpenToReadAtOnce(const std::string& path);

// Reads of a descriptor OpenToReadAtOnce gave wait again for their bytes; false and errno
// when they cannot.
bool WaitOnReads(int fd);

// Reads up to SIZE bytes at OFFSET without moving the descriptor's offset (pread): the
// count of bytes, 0 at the end, -1 and errno on an error.
long long ReadAt(int fd, void* buffer, std::size_t size, long long offset);

// Whether the last failed write of this thread met a pipe that nobody reads any more:
// EPIPE on POSIX; on Windows the system's ERROR_NO_DATA, ERROR_BROKEN_PIPE or
// ERROR_PIPE_NOT_CONNECTED, which its C library reports as EINVAL.
bool WriteMetClosedPipe();

// std::fopen by a UTF-8 name.
std::FILE* OpenFileStream(const std::string& path, const char* mode);

// The path a UTF-8 name stands for, as std::filesystem takes it.
std::filesystem::path NativePath(std::string_view path);

// The UTF-8 name of a path std::filesystem gives (a folder's entry), whatever the system.
inline std::string Utf8Name(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

// errno when the folder cannot be written into (0 when it can).
int FolderWriteError(const std::string& folder);

// What tells one existing file or folder from every other: its device and inode (its
// volume and file index on Windows), following links; nothing when it is missing.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

}  // namespace zelba
