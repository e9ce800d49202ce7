#include "files/native_files.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>

#include "files/windows_names.h"

namespace zelba {

// Windows opens no FIFO that waits for a writer, and a console is never taken over by a
// file's open: an open of its own is all that is needed. The C library opens no folder
// (EACCES): a folder is EISDIR, as the callers tell it.
int OpenToReadAtOnce(const std::string& path) {
    const std::wstring wide = WidePath(path);
    const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0 && errno == EACCES) {
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            errno = EISDIR;
    }
    return fd;
}

bool WaitOnReads(int /*fd*/) {
    return true;
}

// A read at an offset moves a synchronous handle's file pointer: it is put back.
long long ReadAt(int fd, void* buffer, std::size_t size, long long offset) {
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    LARGE_INTEGER was{};
    if (file == INVALID_HANDLE_VALUE ||
        !SetFilePointerEx(file, LARGE_INTEGER{}, &was, FILE_CURRENT)) {
        errno = EBADF;
        return -1;
    }
    OVERLAPPED at{};
    at.Offset = DWORD(offset);
    at.OffsetHigh = DWORD(std::uint64_t(offset) >> 32);
    DWORD got = 0;
    const bool read =
        ReadFile(file, buffer, DWORD(std::min<std::size_t>(size, 1u << 30)), &got, &at);
    const DWORD error = GetLastError();
    SetFilePointerEx(file, was, nullptr, FILE_BEGIN);
    if (!read && error != ERROR_HANDLE_EOF) {
        errno = ErrnoOfSystemError(error) != 0 ? ErrnoOfSystemError(error) : EIO;
        return -1;
    }
    return read ? (long long)got : 0;
}

bool WriteMetClosedPipe() {
    const DWORD error = GetLastError();
    return errno == EPIPE || error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
           error == ERROR_PIPE_NOT_CONNECTED;
}

std::FILE* OpenFileStream(const std::string& path, const char* mode) {
    return _wfopen(WidePath(path).c_str(), WideText(mode).c_str());
}

std::filesystem::path NativePath(std::string_view path) {
    return std::filesystem::path(WidePath(path));
}

int FolderWriteError(const std::string& folder) {
    const DWORD attributes = GetFileAttributesW(WidePath(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const int error = ErrnoOfSystemError(GetLastError());
        return error != 0 ? error : EACCES;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : ENOTDIR;
}

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    const HANDLE opened = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(opened, &information) != 0;
    CloseHandle(opened);
    if (!known)
        return std::nullopt;
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

}  // namespace zelba
