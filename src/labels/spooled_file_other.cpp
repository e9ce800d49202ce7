// Where there is no POSIX, the spool is the file's bytes in memory: the PDF is still
// written whole or not at all, but held until the commit.
#include "spooled_file.h"

#include "files/atomic_file.h"

namespace zelba {

struct SpooledFile::Spool {
    std::string bytes;
};

SpooledFile::SpooledFile() : spool_(std::make_unique<Spool>()) {}

SpooledFile::~SpooledFile() = default;

void SpooledFile::Append(std::string_view bytes) {
    spool_->bytes.append(bytes);
    size_ += bytes.size();
}

void SpooledFile::Commit(const std::string& path) {
    WriteFileAtomically(path, spool_->bytes, FileSync::None);
}

}  // namespace zelba
