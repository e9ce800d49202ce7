/*
 * Opens a regular file and hands out its bytes singly or in blocks while keeping count of the
 * offset. Get and Peek serve from the buffer and call Refill when it is spent; Read empties the
 * buffer first and then reads straight into the caller's memory. Throughout, bufferOffset_ is the
 * file offset of buffer_[0] and at_ never passes end_, so a change to one of the three must keep
 * the others in step.
 */
#include "lists/list_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/platform_error.h"
#include "files/native_files.h"

namespace zelba {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

[[noreturn]] void Refuse(Language language, const std::string& path, std::string_view why) {
    throw PlatformError(Say(language, "cannot read the list '", "リスト '") +
                        EscapeControlCharacters(path) + Say(language, "': ", "' を読めません: ") +
                        std::string(why));
}

[[noreturn]] void Refuse(Language language, const std::string& path, int error) {
    Refuse(language, path, std::string_view(std::strerror(error)));
}

}  // namespace

ListFile::ListFile(const std::string& path, Language language)
    : file_(nullptr), path_(path), language_(language), buffer_(kBufferSize) {
    // Opened without waiting, so that a FIFO without a writer cannot hold the open, and
    // refused unless it is a regular file: the reader goes back in the file, and no read
    // may wait on a FIFO, a terminal or a device.
    const int fd = OpenToReadAtOnce(path);
    if (fd < 0)
        Refuse(language, path, errno);
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        // The destructor does not run when a constructor throws, so each refusal from here on
        // closes the descriptor itself.
        close(fd);
        if (S_ISDIR(status.st_mode))
            Refuse(language, path, EISDIR);
        Refuse(language, path, Say(language, "not a regular file", "通常のファイルではありません"));
    }
    if (!WaitOnReads(fd)) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        close(fd);
        Refuse(language, path, error);
    }
    // From here the stream owns the descriptor, and fclose closes both.
    file_ = fdopen(fd, "rb");
    if (file_ == nullptr) {
        const int error = errno;
        close(fd);
        Refuse(language, path, error);
    }
}

ListFile::~ListFile() {
    std::fclose(file_);
}

std::size_t ListFile::Read(char* into, std::size_t size) {
    std::size_t copied = 0;
    if (at_ < end_) {
        // With 5 bytes left and 8 asked for, 5 come from the buffer and 3 from fread below.
        copied = std::min(size, end_ - at_);
        std::memcpy(into, buffer_.data() + at_, copied);
        at_ += copied;
        if (copied == size)
            return copied;
    }
    const std::size_t got = std::fread(into + copied, 1, size - copied, file_);
    if (got < size - copied && std::ferror(file_))
        Refuse(language_, path_, errno != 0 ? errno : EIO);
    // Moves past the spent buffer and the bytes that went around it, so that Offset stays right
    // with an empty buffer.
    bufferOffset_ += end_ + got;
    at_ = end_ = 0;
    return copied + got;
}

// Call only with the buffer spent, as unread bytes would be lost.
int ListFile::Refill(bool take) {
    bufferOffset_ += end_;
    at_ = end_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (end_ == 0) {
        if (std::ferror(file_))
            Refuse(language_, path_, errno != 0 ? errno : EIO);
        return -1;
    }
    // Unsigned, so that the byte FF comes out as 255 and not as the -1 of the end.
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
