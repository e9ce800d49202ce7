#include "spooled_file.h"

#include <sys/mman.h>

#include <cerrno>

#include "files/atomic_file.h"

namespace zelba {

SpooledFile::SpooledFile() : file_(std::tmpfile()) {
    if (file_ == nullptr)
        error_ = errno;
}

SpooledFile::~SpooledFile() {
    if (file_ != nullptr)
        std::fclose(file_);
}

void SpooledFile::Append(std::string_view bytes) {
    if (file_ == nullptr || error_ != 0 || bytes.empty())
        return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        error_ = errno != 0 ? errno : EIO;
    size_ += bytes.size();
}

void SpooledFile::Commit(const std::string& path) {
    if (error_ == 0 && std::fflush(file_) != 0)
        error_ = errno;
    if (error_ != 0)
        throw FileWriteError(path, error_);
    if (size_ == 0) {
        WriteFileAtomically(path, {}, FileSync::None);
        return;
    }
    // The spool mapped, not read: its pages come from the page cache and go again.
    void* bytes = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fileno(file_), 0);
    if (bytes == MAP_FAILED)
        throw FileWriteError(path, errno);
    madvise(bytes, size_, MADV_SEQUENTIAL);
    try {
        WriteFileAtomically(path, std::string_view(static_cast<const char*>(bytes), size_),
                            FileSync::None);
    } catch (...) {
        munmap(bytes, size_);
        throw;
    }
    munmap(bytes, size_);
}

}  // namespace zelba
