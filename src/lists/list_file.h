#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/language.h"

namespace zelba {

// A list file read through a fixed buffer, byte by byte or in blocks, with the offset of
// every byte known, so that a reader can go back to the start of a line.
class ListFile {
  public:
    // Raises a PlatformError naming the file when it cannot be opened or is no regular
    // file (a folder, a FIFO, a device).
    ListFile(const std::string& path, Language language);
    ~ListFile();
    ListFile(const ListFile&) = delete;
    ListFile& operator=(const ListFile&) = delete;

    // Up to `size` bytes past the buffer's, 0 at the end. Raises a PlatformError when the
    // file cannot be read.
    std::size_t Read(char* into, std::size_t size);

    // The next byte, or -1 at the end; Peek leaves it to be read.
    int Get() { return at_ < end_ ? static_cast<unsigned char>(buffer_[at_++]) : Refill(true); }
    int Peek() { return at_ < end_ ? static_cast<unsigned char>(buffer_[at_]) : Refill(false); }

    // The offset of the byte Get would return next.
    std::uint64_t Offset() const { return bufferOffset_ + at_; }
    void Seek(std::uint64_t offset);
    void Rewind() { Seek(0); }

    // The line (from 1) that holds the byte at the offset, a line ending at CR, LF or CRLF.
    // Reads the file from its start.
    std::size_t LineAt(std::uint64_t offset);

  private:
    int Refill(bool take);

    std::FILE* file_;
    std::string path_;
    Language language_;
    std::vector<char> buffer_;
    std::size_t at_ = 0, end_ = 0;
    std::uint64_t bufferOffset_ = 0;
};

}  // namespace zelba
