/*
 * Carries strings and error codes between the program and Windows' wide calls. Both text
 * conversions call the system twice, first for the length and then to fill a string of just that
 * size, and paths take the same way before their slashes are turned. System errors are looked up
 * in a fixed table of errno values; one the table lacks is thrown with its bare number.
 */
#include "files/windows_names.h"

#include <cerrno>

#include "files/atomic_file.h"

namespace zelba {

std::wstring WideText(std::string_view utf8) {
    // The system call takes a length of 0 as an error, so empty text has to be answered here.
    if (utf8.empty())
        return {};
    // Given an explicit length, the call counts no closing NUL, so the result is the string's
    // exact size: the two bytes of "é" give 1.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

std::string Utf8Text(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

std::wstring WidePath(std::string_view utf8) {
    std::wstring wide = WideText(utf8);
    // Neither half of a surrogate pair can equal '/', so changing single units never damages a
    // character.
    for (wchar_t& c : wide) {
        if (c == L'/')
            c = L'\\';
    }
    return wide;
}

// winerror.h's ERROR_DISK_QUOTA_EXCEEDED, which MinGW-w64's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;

int ErrnoOfSystemError(DWORD error) {
    // The reasons the command line says in Japanese (error_messages.cpp), and their kin.
    static constexpr struct {
        DWORD system;
        int errnoValue;
    } kReasons[] = {
        {ERROR_FILE_NOT_FOUND, ENOENT},
        {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_INVALID_DRIVE, ENOENT},
        {ERROR_BAD_NETPATH, ENOENT},
        {ERROR_ACCESS_DENIED, EACCES},
        {ERROR_SHARING_VIOLATION, EACCES},
        {ERROR_LOCK_VIOLATION, EACCES},
        {ERROR_DISK_FULL, ENOSPC},
        {ERROR_HANDLE_DISK_FULL, ENOSPC},
        {kDiskQuotaExceeded, EDQUOT},
        {ERROR_WRITE_PROTECT, EROFS},
        {ERROR_DIRECTORY, ENOTDIR},
        {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
        {ERROR_BUFFER_OVERFLOW, ENAMETOOLONG},
        {ERROR_FILE_EXISTS, EEXIST},
        {ERROR_ALREADY_EXISTS, EEXIST},
        {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
        {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
        {ERROR_INVALID_NAME, EINVAL},
        {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
        {ERROR_OUTOFMEMORY, ENOMEM},
        {ERROR_BROKEN_PIPE, EPIPE},
        {ERROR_NO_DATA, EPIPE},
    };
    for (const auto& reason : kReasons) {
        if (reason.system == error)
            return reason.errnoValue;
    }
    return 0;
}

void ThrowSystemWriteError(const std::string& path, DWORD error) {
    // For example, 1295 is thrown as EDQUOT, while 31, which has no row, becomes "Windows error
    // 31".
    if (const int errnoValue = ErrnoOfSystemError(error); errnoValue != 0)
        throw FileWriteError(path, errnoValue);
    throw FileWriteError(path, "Windows error " + std::to_string(error));
}

}  // namespace zelba
