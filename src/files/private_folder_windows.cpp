// The caches' folder on Windows: under %LOCALAPPDATA%, taken only when it is no reparse
// point and this user owns it, held open so that it cannot be renamed or swapped while
// the program runs, and read and written without following a reparse point in it.
#include "files/private_folder.h"

#include <windows.h>

#include <aclapi.h>
#include <fcntl.h>
#include <io.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "files/atomic_file.h"
#include "files/folder_writes_windows.h"
#include "files/windows_names.h"

namespace zelba {

namespace {

// Whether the open file or folder's owner is the user this process runs as.
bool OwnedByThisUser(HANDLE opened) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(opened, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    const std::unique_ptr<void, decltype(&LocalFree)> freed(descriptor, &LocalFree);
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    alignas(TOKEN_USER) unsigned char buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    const bool known = GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) != 0;
    CloseHandle(token);
    return known && EqualSid(owner, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid) != 0;
}

// The folder's path as the wide calls take it, ending in '\'.
std::wstring WideFolder(const std::string& path) {
    std::wstring wide = WidePath(path);
    if (wide.back() != L'\\')
        wide += L'\\';
    return wide;
}

}  // namespace

std::optional<PrivateFolder> PrivateFolder::Open(const std::string& path) {
    const std::wstring wide = WidePath(path);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(wide), error);
    // Not deletable while held: the folder checked is the folder used.
    const HANDLE opened =
        CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | READ_CONTROL,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(opened, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !OwnedByThisUser(opened)) {
        CloseHandle(opened);
        return std::nullopt;
    }
    // Kept open as a C library descriptor, which closes the handle with it.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(opened), _O_RDONLY);
    if (fd < 0) {
        CloseHandle(opened);
        return std::nullopt;
    }
    return PrivateFolder(path, fd);
}

PrivateFolder::~PrivateFolder() {
    if (fd_ >= 0)
        _close(fd_);
}

std::optional<std::string> PrivateFolder::Read(const std::string& name, std::size_t limit) const {
    if (!IsPlainFileName(name) || name.find_first_of("\\:") != std::string::npos)
        return std::nullopt;
    const std::wstring file = WideFolder(path_) + WideText(name);
    const HANDLE opened =
        CreateFileW(file.c_str(), GENERIC_READ | READ_CONTROL, FILE_SHARE_READ, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<std::string> bytes;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(opened, &information) &&
        !(information.dwFileAttributes &
          (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) &&
        information.nFileSizeHigh == 0 && information.nFileSizeLow <= limit &&
        OwnedByThisUser(opened)) {
        // One byte more than the file had: a file grown since is not taken either.
        std::string read(std::size_t(information.nFileSizeLow) + 1, '\0');
        DWORD got = 0;
        if (ReadFile(opened, read.data(), DWORD(read.size()), &got, nullptr) &&
            got <= information.nFileSizeLow) {
            read.resize(got);
            bytes = std::move(read);
        }
    }
    CloseHandle(opened);
    return bytes;
}

void PrivateFolder::Write(const std::string& name, std::string_view bytes) const {
    const std::string path = path_ + '/' + name;
    if (!IsPlainFileName(name) || name.find_first_of("\\:") != std::string::npos)
        throw FileWriteError(path, "it is no plain file name");
    WriteIntoFolder(WideFolder(path_), name, bytes, path);
}

}  // namespace zelba
