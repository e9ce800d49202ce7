#include "lists/list_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "base/platform_error.h"

namespace zelba {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

[[noreturn]] void Refuse(Language language, const std::string& path, int error) {
    throw PlatformError(Say(language, "cannot read the list '", "リスト '") +
                        EscapeControlCharacters(path) + Say(language, "': ", "' を読めません: ") +
                        std::strerror(error));
}

}  // namespace

ListFile::ListFile(const std::string& path, Language language)
    : file_(std::fopen(path.c_str(), "rb")),
      path_(path),
      language_(language),
      buffer_(kBufferSize) {
    if (file_ == nullptr)
        Refuse(language, path, errno);
    struct stat status {};
    if (fstat(fileno(file_), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file_);
        Refuse(language, path, EISDIR);
    }
}

ListFile::~ListFile() {
    std::fclose(file_);
}

std::size_t ListFile::Read(char* into, std::size_t size) {
    std::size_t copied = 0;
    if (at_ < end_) {
        copied = std::min(size, end_ - at_);
        std::memcpy(into, buffer_.data() + at_, copied);
        at_ += copied;
        if (copied == size)
            return copied;
    }
    const std::size_t got = std::fread(into + copied, 1, size - copied, file_);
    if (got < size - copied && std::ferror(file_))
        Refuse(language_, path_, errno != 0 ? errno : EIO);
    bufferOffset_ += end_ + got;
    at_ = end_ = 0;
    return copied + got;
}

int ListFile::Refill(bool take) {
    bufferOffset_ += end_;
    at_ = end_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (end_ == 0) {
        if (std::ferror(file_))
            Refuse(language_, path_, errno != 0 ? errno : EIO);
        return -1;
    }
    const int byte = static_cast<unsigned char>(buffer_[0]);
    if (take)
        at_ = 1;
    return byte;
}

void ListFile::Seek(std::uint64_t offset) {
    if (fseeko(file_, off_t(offset), SEEK_SET) != 0)
        Refuse(language_, path_, errno);
    bufferOffset_ = offset;
    at_ = end_ = 0;
}

std::size_t ListFile::LineAt(std::uint64_t offset) {
    Rewind();
    std::size_t line = 1;
    while (Offset() < offset) {
        const int byte = Get();
        if (byte < 0)
            break;
        if (byte == '\n' || (byte == '\r' && Peek() != '\n'))
            ++line;
    }
    return line;
}

}  // namespace zelba
