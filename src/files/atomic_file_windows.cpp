// Whole-or-nothing writes on Windows: each file is written under a temporary name in its
// own folder and moved over the target in one step (MoveFileExW), so that the name shows
// the old file or the whole new one at every moment; a name that is a reparse point (a
// symbolic link or a junction) in a folder written file by file is refused, and the move
// replaces a link planted meanwhile rather than writing through it.
#include "files/atomic_file.h"

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <utility>

#include "files/atomic_file_testing.h"
#include "files/folder_writes_windows.h"
#include "files/temporary_name_writer.h"
#include "files/termination_signals.h"
#include "files/windows_names.h"

namespace zelba {

namespace {

class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(Handle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    HANDLE get() const { return handle_; }
    bool Close() { return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }

  private:
    HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return false;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// What the name stands for now, without following a reparse point: nothing, or a regular
// file; anything else raises.
bool RegularFileStands(const std::wstring& wide, const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return false;
        ThrowSystemWriteError(path, error);
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        throw NotARegularFileError(path, FileRefusal::SymbolicLink);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        throw FileWriteError(path, EISDIR);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)
        throw NotARegularFileError(path, FileRefusal::NotRegularFile);
    return true;
}

// ".zelba-tmp-PID-N", N counting the temporary names of this process.
std::string TemporaryName() {
    static std::atomic<unsigned> counter{0};
    return kTemporaryFilePrefix + std::to_string(GetCurrentProcessId()) + '-' +
           std::to_string(counter.fetch_add(1));
}

// Whether no process of the id runs: one that cannot be opened for want of rights runs.
bool ProcessHasEnded(DWORD pid) {
    const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr)
        return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

// Removes the regular files that ended processes left in the folder under a temporary
// name. The listing asks for the prefix alone, which NTFS answers from its index of
// names rather than from the whole folder.
void RemoveLeftovers(const std::wstring& folder) {
    const DWORD self = GetCurrentProcessId();
    WIN32_FIND_DATAW entry{};
    const std::wstring pattern = folder + WideText(kTemporaryFilePrefix) + L'*';
    const HANDLE listing = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                            FindExSearchNameMatch, nullptr, 0);
    if (listing == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::optional<DWORD> pid =
            temporary_names::WriterOf<DWORD>(Utf8Text(entry.cFileName));
        if (!pid || *pid == self || !ProcessHasEnded(*pid))
            continue;
        if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        DeleteFileW((folder + entry.cFileName).c_str());
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
}

// The folder as the wide calls take it, ending in '\' ("" for the current one).
std::wstring WideFolder(const std::string& folder) {
    std::wstring wide = WidePath(folder);
    if (!wide.empty() && wide.back() != L'\\' && wide.back() != L':')
        wide += L'\\';
    return wide;
}

// Writes NAME in FOLDER (the wide folder, ending in '\'): the whole file under a
// temporary name made with CREATE_NEW (never another's file, never through a link), then
// moved over the target. Under FileSync::ToDisk the file is written through the cache
// and flushed before the move, and the move itself waits for the disk.
void WriteInFolder(const std::wstring& folder, const std::string& name, std::string_view bytes,
                   FileSync sync, const std::string& path) {
    if (IsTemporaryFileName(name))
        throw FileWriteError(path, FileRefusal::TemporaryName);
    const std::wstring target = folder + WideText(name);
    RegularFileStands(target, path);
    const TemporaryNameHeld held;
    std::wstring temporary;
    Handle file;
    for (int attempt = 0; file.get() == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder + WideText(TemporaryName());
        const DWORD flags =
            FILE_ATTRIBUTE_NORMAL | (sync == FileSync::ToDisk ? FILE_FLAG_WRITE_THROUGH : 0);
        file = Handle(
            CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, flags, nullptr));
        if (file.get() == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 100)
                ThrowSystemWriteError(path, error);
        }
    }
    const auto fail = [&](DWORD error) {
        file = Handle();
        DeleteFileW(temporary.c_str());
        ThrowSystemWriteError(path, error);
    };
    if (!WriteAll(file.get(), bytes) ||
        (sync == FileSync::ToDisk && !FlushFileBuffers(file.get())) || !file.Close())
        fail(GetLastError());
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail(GetLastError());
}

// The file a named symbolic link leads to, as cp follows one; the path itself for
// anything else.
std::string FollowNamedLinks(const std::string& path) {
    const std::wstring wide = WidePath(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    const Handle target(CreateFileW(wide.c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (target.get() == INVALID_HANDLE_VALUE)
        return path;  // a dangling link: refused as the link it is
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(target.get(), final.data(),
                                                       DWORD(final.size()), FILE_NAME_NORMALIZED);
        if (length == 0)
            return path;
        if (length < final.size()) {
            final.resize(length);
            return Utf8Text(final);
        }
        final.resize(length);
    }
}

}  // namespace

void WriteFileAtomically(const std::string& requestedPath, std::string_view bytes, FileSync sync) {
    if (requestedPath.empty() || IsSeparator(requestedPath.back()))
        throw FileWriteError(requestedPath, EISDIR);
    const std::string path = FollowNamedLinks(requestedPath);
    std::size_t split = path.find_last_of("/\\");
    if (split == std::string::npos && path.size() > 1 && path[1] == ':')
        split = 1;  // "C:name", in the drive's current folder
    const std::string directory = split == std::string::npos ? "" : path.substr(0, split + 1);
    const std::string name = path.substr(split == std::string::npos ? 0 : split + 1);
    if (name.empty() || name == "." || name == "..")
        throw FileWriteError(requestedPath, EISDIR);
    const std::wstring folder = WidePath(directory);
    RemoveLeftovers(folder);
    try {
        WriteInFolder(folder, name, bytes, sync, requestedPath);
    } catch (const NotARegularFileError& e) {
        throw NotARegularFileError(requestedPath,
                                   e.refusal().value_or(FileRefusal::NotRegularFile));
    }
}

// On Windows the writer replaces in the folder itself; in their place this holds the
// folder open, so that it can be neither renamed nor removed (nor so swapped for a
// junction) while the writer lives, and the folder's own path that every file goes to.
class StagingFolders {
  public:
    StagingFolders(HANDLE folder, std::wstring path) : folder_(folder), path_(std::move(path)) {}
    const std::wstring& path() const { return path_; }

  private:
    Handle folder_;
    std::wstring path_;
};

AtomicFolderWriter::AtomicFolderWriter(std::string folder) : folder_(std::move(folder)) {
    const std::wstring wide = WidePath(folder_.empty() ? "." : folder_);
    // Shared for reading and writing, not for deleting: the folder stays where it is.
    HANDLE opened = CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        ThrowSystemWriteError(folder_, GetLastError());
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(opened, &information) ||
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(opened);
        throw FileWriteError(folder_, ENOTDIR);
    }
    staging_ = std::make_unique<StagingFolders>(opened, WideFolder(folder_));
    RemoveLeftovers(staging_->path());
}

AtomicFolderWriter::~AtomicFolderWriter() = default;

void AtomicFolderWriter::Finish() const {}

void AtomicFolderWriter::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = folder_ + '/' + std::string(name);
    // Windows' own separator and the drive's colon make a name lead elsewhere too.
    if (!IsPlainFileName(name) || name.find_first_of("\\:") != std::string_view::npos)
        throw FileWriteError(path, FileRefusal::NotPlainName);
    WriteInFolder(staging_->path(), std::string(name), bytes, FileSync::None, path);
}

void RemoveLeftoverTemporaryFiles(const std::string& folder) {
    RemoveLeftovers(WideFolder(folder));
}

void WriteIntoFolder(const std::wstring& folder, const std::string& name, std::string_view bytes,
                     const std::string& path) {
    WriteInFolder(folder, name, bytes, FileSync::None, path);
}

// No staging folders and no helper threads on Windows: nothing to hold back.
void HoldBackDisplacedFileRemovals(bool /*heldBack*/) {}

}  // namespace zelba
