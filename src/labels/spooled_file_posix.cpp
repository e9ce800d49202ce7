#include "spooled_file.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdio>

#include "files/atomic_file.h"

namespace zelba {

// An unnamed temporary file (tmpfile: gone with the process, however it ends), and the
// first error writing it.
struct SpooledFile::Spool {
    std::FILE* file = std::tmpfile();
    int error = file == nullptr ? errno : 0;
    ~Spool() {
        if (file != nullptr)
            std::fclose(file);
    }
};

SpooledFile::SpooledFile() : spool_(std::make_unique<Spool>()) {}

SpooledFile::~SpooledFile() = default;

void SpooledFile::Append(std::string_view bytes) {
    if (spool_->error != 0 || bytes.empty())
        return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), spool_->file) != bytes.size())
        spool_->error = errno != 0 ? errno : EIO;
    size_ += bytes.size();
}

void SpooledFile::Commit(const std::string& path) {
    if (spool_->error == 0 && std::fflush(spool_->file) != 0)
        spool_->error = errno;
    if (spool_->error != 0)
        throw FileWriteError(path, spool_->error);
    if (size_ == 0) {
        WriteFileAtomically(path, {}, FileSync::None);
        return;
    }
    // The spool mapped, not read: its pages come from the page cache and go again.
    void* bytes = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fileno(spool_->file), 0);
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
