#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zelba {

// A file made piece by piece without holding it in memory: the pieces go to an unnamed
// temporary file as they come, and Commit writes the whole to its place as every other
// file is written (WriteFileAtomically: whole or not at all). A spool dropped without a
// commit leaves nothing behind.
class SpooledFile {
  public:
    SpooledFile();
    ~SpooledFile();
    SpooledFile(const SpooledFile&) = delete;
    SpooledFile& operator=(const SpooledFile&) = delete;

    void Append(std::string_view bytes);
    std::size_t Size() const { return size_; }
    // Raises FileWriteError naming path when the file cannot be written (the old one, if
    // any, then stands as it was), or when the spool itself could not be written.
    void Commit(const std::string& path);

  private:
    struct Spool;  // the platform's (spooled_file_posix.cpp, spooled_file_other.cpp)
    std::unique_ptr<Spool> spool_;
    std::size_t size_ = 0;
};

}  // namespace zelba
