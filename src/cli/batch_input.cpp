#include "cli/batch_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "cli/error_messages.h"
#include "cli/publication_arguments.h"
#include "encoding/code_digits.h"
#include "files/atomic_file.h"
#include "files/native_files.h"

namespace zelba::cli {

LineReader::LineReader(std::FILE* file) : file_(file), buffer_(64 * 1024) {}

int LineReader::NextByte() {
    if (at_ == end_) {
        if (readError_ != 0)
            return EOF;
        // What the file has now, not a full buffer: a list that comes down a pipe line
        // by line is drawn as it comes.
        ssize_t got = 0;
        do
            got = read(fileno(file_), buffer_.data(), buffer_.size());
        while (got < 0 && errno == EINTR);
        at_ = 0;
        end_ = got > 0 ? std::size_t(got) : 0;
        if (got <= 0) {
            if (got < 0)
                readError_ = errno;
            return EOF;
        }
    }
    return static_cast<unsigned char>(buffer_[at_++]);
}

bool LineReader::Next(std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    int c = NextByte();
    if (c == EOF)
        return false;
    for (; c != EOF && c != '\n'; c = NextByte()) {
        if (line.size() < kLongestLine)
            line += char(c);
        else
            tooLong = true;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (first_) {
        first_ = false;
        if (line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
    }
    return true;
}

bool IsSkippedLine(std::string_view line) {
    const auto first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

namespace {

// The fields of one comma-separated line (RFC 4180 quoting, within one line).
std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    bool afterQuote = false;  // a quoted field has ended; only a comma may follow
    bool fieldStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = false;
                afterQuote = true;
            }
            continue;
        }
        if (c == ',') {
            fields.emplace_back();
            fieldStart = true;
            afterQuote = false;
            continue;
        }
        if (afterQuote)
            throw UsageError(Say(
                "text after a closing quote in field " + std::to_string(fields.size()),
                std::to_string(fields.size()) + " 番目の項目で、閉じた引用符の後に文字があります"));
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
            continue;
        }
        fieldStart = false;
        fields.back() += c;
    }
    if (quoted)
        throw UsageError(Say("a quote is not closed", "引用符が閉じていません"));
    return fields;
}

}  // namespace

namespace {

// A book's or a magazine's line: its fields after the kind, then perhaps the name.
BatchLine ParsePublicationLine(PublicationPage kind, const std::vector<std::string>& fields) {
    const bool magazine = kind == PublicationPage::Magazine;
    const std::size_t values = magazine ? 4 : 3;
    if (fields.size() != values + 1 && fields.size() != values + 2) {
        throw UsageError(magazine
                             ? Say("a magazine's line is magazine,CODE,ISSUE,YEAR,PRICE[,NAME]",
                                   "雑誌の行は magazine,雑誌コード,月号,年,本体価格[,名前] です")
                             : Say("a book's line is book,ISBN,CCODE,PRICE[,NAME]",
                                   "書籍の行は book,ISBN,Cコード,本体価格[,名前] です"));
    }
    static constexpr std::string_view kMagazineOptions[] = {"--code", "--issue", "--year",
                                                            "--price"};
    static constexpr std::string_view kBookOptions[] = {"--isbn", "--c-code", "--price"};
    PublicationWords words;
    words.kind = kind;
    for (std::size_t i = 0; i < values; ++i) {
        words.values.emplace_back(magazine ? kMagazineOptions[i] : kBookOptions[i], fields[i + 1]);
    }
    const PublicationRequest request = ReadPublicationCode(words);
    BatchLine result;
    result.kind = SymbolKind::J;
    result.publication = PictureOf(request);
    const std::vector<SymbolLine> symbols = request.symbols();
    result.codeDigits = result.publication->codeDigits;
    if (fields.size() == values + 2) {
        result.name = fields.back();
    } else {
        // The digits of every symbol, joined by hyphens: 4910123450667-00580.
        for (const SymbolLine& symbol : symbols) {
            result.name.append(result.name.empty() ? "" : "-").append(symbol.janDigits);
            if (!symbol.addOn.empty()) {
                result.name.append("-").append(symbol.addOn);
            }
        }
    }
    return result;
}

// A JAN-13's code field with its add-on after a plus sign.
void ReadAddOn(BatchLine& result, std::string_view field) {
    const std::size_t plus = field.rfind('+');
    result.codeDigits = ParseCode(SymbolKind::J, field.substr(0, plus));
    PublicationPicture picture;
    picture.codeDigits = result.codeDigits;
    picture.addOn = ParseAddOn(field.substr(plus + 1));
    result.name = SymbolDigits(SymbolKind::J, result.codeDigits) + "-" + picture.addOn;
    result.publication = picture;
}

// The code of one line of a kind, its add-on read too.
void ReadCode(BatchLine& result, std::string_view field) {
    if (SymbolsOf(result.kind).takesAddOn() && field.find('+') != std::string_view::npos) {
        ReadAddOn(result, field);
    } else {
        result.codeDigits = ParseCode(result.kind, field);
    }
}

}  // namespace

BatchLine ParseBatchLine(std::string_view line, std::optional<SymbolKind> kind) {
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.size() >= 2) {
        if (const auto publication = PublicationPageFromName(fields[0])) {
            return ParsePublicationLine(*publication, fields);
        }
    }
    BatchLine result;
    if (fields.size() == 1) {
        if (!kind)
            throw UsageError(
                Say("a line of DIGITS alone needs KIND on the command line (or "
                    "write KIND,DIGITS[,NAME])",
                    "数字だけの行には、コマンドラインで種類を指定します（または "
                    "種類,数字[,名前] と書きます）"));
        result.kind = *kind;
        ReadCode(result, fields[0]);
        return result;
    }
    if (fields.size() > 3)
        throw UsageError(Say("a line holds DIGITS or KIND,DIGITS[,NAME], got " +
                                 std::to_string(fields.size()) + " fields",
                             "1 行は 数字 か 種類,数字[,名前] です: 項目が " +
                                 std::to_string(fields.size()) + " つあります"));
    result.kind = ParseKind(fields[0]);
    ReadCode(result, fields[1]);
    if (fields.size() == 3)
        result.name = fields[2];
    return result;
}

void CheckFileName(std::string_view name, std::string_view extension) {
    // Names longer than this with their extension do not fit in one folder entry.
    constexpr std::size_t kLongestFileName = 255;
    const auto refuse = [&](const std::string& why) {
        throw UsageError(Say("name '" + std::string(name) + "' cannot be a file name: ",
                             "名前 '" + std::string(name) + "' はファイル名にできません: ") +
                         why);
    };
    if (name == "." || name == "..")
        refuse(Say("it names a folder", "フォルダを指します"));
    if (IsTemporaryFileName(name))
        refuse(
            Say("names beginning with " + std::string(kTemporaryFilePrefix) +
                    " are kept for temporary files",
                std::string(kTemporaryFilePrefix) + " で始まる名前は一時ファイルのためのものです"));
    for (char c : name) {
        if (c == '/')
            refuse(Say("it holds '/'", "'/' を含みます"));
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            refuse(Say("it holds a control character", "制御文字を含みます"));
    }
    if (name.size() + 1 + extension.size() > kLongestFileName)
        refuse(Say("it is longer than ", "長すぎます（") +
               std::to_string(kLongestFileName - 1 - extension.size()) +
               Say(" bytes", " バイトまで）"));
}

namespace {

// FNV-1a over the bytes, started from a seed and mixed at the end (splitmix64), so that
// two seeds give two independent hashes.
std::uint64_t Hash(std::string_view text, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

}  // namespace

std::optional<std::uint64_t> UsedNames::Use(std::string_view name, std::uint64_t line) {
    if ((used_ + 1) * 4 > entries_.size() * 3)
        Grow();
    const std::uint64_t hash = Hash(name, 0xcbf29ce484222325ULL);
    const auto check = static_cast<std::uint32_t>(Hash(name, 0x84222325cbf29ce4ULL));
    const std::size_t mask = entries_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Entry& entry = entries_[i];
        if (entry.line == 0) {
            entry = {hash, check,
                     static_cast<std::uint32_t>(
                         std::min<std::uint64_t>(line, std::numeric_limits<std::uint32_t>::max()))};
            ++used_;
            return std::nullopt;
        }
        if (entry.hash == hash && entry.check == check)
            return entry.line == std::numeric_limits<std::uint32_t>::max() ? 0 : entry.line;
    }
}

void UsedNames::Grow() {
    std::vector<Entry> old(entries_.empty() ? 1024 : entries_.size() * 2);
    old.swap(entries_);
    const std::size_t mask = entries_.size() - 1;
    for (const Entry& entry : old) {
        if (entry.line == 0)
            continue;
        std::size_t i = entry.hash & mask;
        while (entries_[i].line != 0)
            i = (i + 1) & mask;
        entries_[i] = entry;
    }
}

// The lines of the list, read through its one descriptor without moving its offset, so
// that the count is of the file the run reads.
std::optional<std::uint64_t> CountLines(int fd) {
    std::uint64_t lines = 0;
    char buffer[64 * 1024];
    char last = '\n';
    long long at = 0;
    for (;;) {
        const long long n = ReadAt(fd, buffer, sizeof buffer, at);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        for (long long i = 0; i < n; ++i)
            lines += buffer[i] == '\n';
        last = buffer[n - 1];
        at += n;
    }
    return lines + (last != '\n');
}

namespace {

// The list cannot be opened: the system's reason, in the run's language.
UsageError CannotRead(const std::string& path, int error) {
    return UsageError(Say("cannot read '" + path + "': ", "'" + path + "' を読めません: ") +
                      SystemReason(error));
}

}  // namespace

// The list named by -i, opened once: with O_NONBLOCK, so that a FIFO without a writer
// cannot hold the open, and refused unless it is a regular file, so that no read waits on
// a FIFO, a terminal or a device either (standard input, "-i -", may be any of them).
std::FILE* OpenList(const std::string& path) {
    const int fd = OpenToReadAtOnce(path);
    if (fd < 0 && errno == EISDIR)
        throw UsageError(Say("cannot read '" + path + "': it is a folder",
                             "'" + path + "' を読めません: フォルダです"));
    if (fd < 0)
        throw CannotRead(path, errno);
    struct stat status {};
    const bool statusRead = fstat(fd, &status) == 0;
    const int error = errno;
    if (!statusRead || !S_ISREG(status.st_mode)) {
        close(fd);
        if (!statusRead)
            throw CannotRead(path, error);
        if (S_ISDIR(status.st_mode))
            throw UsageError(Say("cannot read '" + path + "': it is a folder",
                                 "'" + path + "' を読めません: フォルダです"));
        throw UsageError(Say("cannot read '" + path +
                                 "': it is no regular file (a FIFO, a device or a socket); "
                                 "give it as standard input to read it as it comes",
                             "'" + path +
                                 "' を読めません: 通常のファイルではありません（FIFO、デバイス、"
                                 "ソケット）。届くままに読むには標準入力に渡します"));
    }
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        const int failure = errno;
        close(fd);
        throw CannotRead(path, failure);
    }
    return file;
}

}  // namespace zelba::cli
