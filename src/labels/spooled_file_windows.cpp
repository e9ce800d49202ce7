// On Windows the spool is a temporary file that the system deletes as its last handle
// closes (FILE_FLAG_DELETE_ON_CLOSE), however the process ends, so that memory holds one
// sheet whatever the list's length, as on POSIX; the commit maps it and writes it whole.
#include <windows.h>

#include <algorithm>

#include "files/atomic_file.h"
#include "files/windows_names.h"
#include "labels/spooled_file.h"

namespace zelba {

namespace {

// A temporary file of this process in the user's temporary folder, already marked to go.
HANDLE OpenSpool(DWORD& error) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"zlb", 0, name) == 0) {
        error = GetLastError();
        return INVALID_HANDLE_VALUE;
    }
    // GetTempFileNameW made the name as an empty file; it is opened again to be deleted on
    // close, and nobody else may open it meanwhile.
    const HANDLE file =
        CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    error = file == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (file == INVALID_HANDLE_VALUE)
        DeleteFileW(name);
    return file;
}

}  // namespace

// The spool's handle and the first error writing it.
struct SpooledFile::Spool {
    DWORD error = 0;
    HANDLE file = OpenSpool(error);
    ~Spool() {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
};

SpooledFile::SpooledFile() : spool_(std::make_unique<Spool>()) {}

SpooledFile::~SpooledFile() = default;

void SpooledFile::Append(std::string_view bytes) {
    if (spool_->error != 0 || bytes.empty())
        return;
    size_ += bytes.size();
    while (!bytes.empty()) {
        const DWORD piece = DWORD(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(spool_->file, bytes.data(), piece, &written, nullptr) || written == 0) {
            spool_->error = GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
            break;
        }
        bytes.remove_prefix(written);
    }
}

void SpooledFile::Commit(const std::string& path) {
    if (spool_->error != 0)
        ThrowSystemWriteError(path, spool_->error);
    if (size_ == 0) {
        WriteFileAtomically(path, {}, FileSync::None);
        return;
    }
    const HANDLE mapping = CreateFileMappingW(spool_->file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping == nullptr)
        ThrowSystemWriteError(path, GetLastError());
    const void* bytes = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, size_);
    if (bytes == nullptr) {
        const DWORD error = GetLastError();
        CloseHandle(mapping);
        ThrowSystemWriteError(path, error);
    }
    try {
        WriteFileAtomically(path, std::string_view(static_cast<const char*>(bytes), size_),
                            FileSync::None);
    } catch (...) {
        UnmapViewOfFile(bytes);
        CloseHandle(mapping);
        throw;
    }
    UnmapViewOfFile(bytes);
    CloseHandle(mapping);
}

}  // namespace zelba
