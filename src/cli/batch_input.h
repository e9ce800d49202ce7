#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/symbol_kind.h"
#include "picture/publication_layout.h"

namespace zelba::cli {

// Reads a list line by line through a fixed buffer, straight from the file's descriptor
// (so that a line from a pipe is there as soon as it is written): the line end (LF or
// CRLF) and a UTF-8 byte-order mark at the very start are dropped. A line longer than
// kLongestLine bytes is cut there and marked, so that no input makes memory grow.
class LineReader {
  public:
    static constexpr std::size_t kLongestLine = 4096;

    explicit LineReader(std::FILE* file);

    // The next line, or false at the end of the input. Read errors end the input and
    // are kept in readError().
    bool Next(std::string& line, bool& tooLong);
    int readError() const { return readError_; }
    // Whether the next line needs another read of the file, which may wait for input.
    bool AtBufferEnd() const { return at_ == end_; }

  private:
    int NextByte();

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t at_ = 0, end_ = 0;
    bool first_ = true;
    int readError_ = 0;
};

// Whether a line holds nothing to draw: blank, or a comment starting with '#'.
bool IsSkippedLine(std::string_view line);

// One line of a batch list: the kind, its CodeDigits and the file name without extension
// (empty: the symbol's digits).
struct BatchLine {
    SymbolKind kind = SymbolKind::J;
    std::string codeDigits;
    std::string name;
    // A picture of several symbols (drawn with the JAN-13's options): a JAN-13 with an
    // add-on, a magazine or a book. Empty for one symbol.
    std::optional<PublicationPicture> publication;
};

// Reads "DIGITS" (of the given kind) or the comma-separated "KIND,DIGITS[,NAME]", whose
// fields may be quoted ("…", with "" for a quote inside). A JAN-13's DIGITS may carry an
// add-on after a plus sign ("4901234567894+12345"); books and magazines are
// "book,ISBN,CCODE,PRICE[,NAME]" (PRICE "open" for an open price) and
// "magazine,CODE,ISSUE,YEAR,PRICE[,NAME]". Raises a UsageError with the message for the
// line.
BatchLine ParseBatchLine(std::string_view line, std::optional<SymbolKind> kind);

// Refuses a name that cannot be a file name in the output folder: empty, "." or "..",
// holding '/' or control characters, beginning as the writers' temporary names do, or too
// long with its extension. Raises a UsageError.
void CheckFileName(std::string_view name, std::string_view extension);

// The file names already used, each with the line that used it. Keeps 16 bytes a name:
// a 96-bit hash (two different names share one with a chance below 1 in 10^16 in a list
// of a million) and the line.
class UsedNames {
  public:
    // Records the name for the line; when it was used before, returns that line instead
    // (0 beyond 4,294,967,295 lines).
    std::optional<std::uint64_t> Use(std::string_view name, std::uint64_t line);

  private:
    struct Entry {
        std::uint64_t hash = 0;
        std::uint32_t check = 0;
        std::uint32_t line = 0;  // 0: an empty entry
    };
    void Grow();

    std::vector<Entry> entries_;
    std::size_t used_ = 0;
};

// The list named by -i, opened once: with O_NONBLOCK, so that a FIFO without a writer
// cannot hold the open, and refused with a UsageError unless it is a regular file, so
// that no read waits on a FIFO, a terminal or a device either (standard input, "-i -",
// may be any of them).
std::FILE* OpenList(const std::string& path);

// The lines of the list, read through its one descriptor without moving its offset, so
// that the count is of the file the run reads; nothing when it cannot be read.
std::optional<std::uint64_t> CountLines(int fd);

}  // namespace zelba::cli
