#include "lists/delimited_records.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace zelba {
namespace {

bool EndsWithIgnoringCase(const std::string& text, std::string_view ending) {
    if (text.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), text.end() - std::ptrdiff_t(ending.size()),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

// The record being read, kept within its bounds: past them, bytes are counted as read
// but not kept, and the record is marked with the first bound it passed.
class DelimitedRecords::BoundedRecord {
  public:
    BoundedRecord(ListRecord& record, std::size_t line) : record_(record) {
        record_.line = line;
        record_.fields.assign(1, std::string());
        record_.fault = RecordFault::None;
    }

    // Whether nothing but line ends has been read: a blank line, which is no record.
    bool blank() const { return !any_; }
    // Whether the field under way has begun, so that a quote is a character of it.
    bool fieldStarted() const { return started_; }

    void Keep(char byte) {
        any_ = started_ = true;
        std::string& field = record_.fields.back();
        if (byte == '\0')
            Mark(RecordFault::Nul);
        if (field.size() >= kLongestCell) {
            Mark(RecordFault::LongCell);
        } else if (bytes_ >= kLongestRecord) {
            Mark(RecordFault::LongRecord);
        } else {
            field.push_back(byte);
            ++bytes_;
        }
    }
    void StartQuote() { any_ = started_ = true; }
    void NextField() {
        any_ = true;
        started_ = false;
        if (record_.fields.size() < kMostFields) {
            record_.fields.emplace_back();
        } else {
            Mark(RecordFault::ManyFields);
            record_.fields.back().clear();
        }
    }
    void Mark(RecordFault fault) {
        if (record_.fault == RecordFault::None)
            record_.fault = fault;
    }
    // A quote never closed is what is wrong, whatever bound its bytes passed.
    void MarkUnterminated() { record_.fault = RecordFault::UnterminatedQuote; }
    void MoveTo(std::size_t line) { record_.line = line; }

  private:
    ListRecord& record_;
    std::size_t bytes_ = 0;
    bool any_ = false, started_ = false;
};

DelimitedRecords::DelimitedRecords(ListFile& file, char delimiter)
    : file_(file), delimiter_(delimiter) {
    file_.Rewind();
    if (file_.Peek() == 0xEF) {
        char mark[3] = {};
        if (file_.Read(mark, 3) != 3 || std::string_view(mark, 3) != "\xEF\xBB\xBF")
            file_.Rewind();
    }
}

bool DelimitedRecords::IsLineEnd(int byte) {
    if (byte != '\r' && byte != '\n')
        return false;
    if (byte == '\r' && file_.Peek() == '\n')
        file_.Get();
    ++line_;
    return true;
}

bool DelimitedRecords::Next(ListRecord& record) {
    BoundedRecord building(record, line_);
    while (true) {
        const int byte = file_.Get();
        if (byte < 0)
            return !building.blank();
        if (IsLineEnd(byte)) {
            if (!building.blank())
                return true;
            building.MoveTo(line_);
        } else if (byte == delimiter_) {
            building.NextField();
        } else if (byte == '"' && !building.fieldStarted()) {
            building.StartQuote();
            if (!ReadQuoted(building))
                return true;
        } else {
            building.Keep(char(byte));
        }
    }
}

bool DelimitedRecords::ReadQuoted(BoundedRecord& building) {
    // Where reading goes on when the quote is never closed: after its first line.
    std::optional<std::uint64_t> resumeOffset;
    std::size_t resumeLine = 0;
    while (true) {
        const int byte = file_.Get();
        if (byte < 0) {
            // Every quote after this one comes in pairs, or it would have closed this one:
            // none of them opens a quote that runs to the end again, and the file is read
            // twice at most.
            building.MarkUnterminated();
            if (resumeOffset) {
                file_.Seek(*resumeOffset);
                line_ = resumeLine;
            }
            return false;
        }
        if (IsLineEnd(byte)) {
            if (!resumeOffset) {
                resumeOffset = file_.Offset();
                resumeLine = line_;
            }
            building.Keep('\n');
        } else if (byte != '"') {
            building.Keep(char(byte));
        } else if (file_.Peek() == '"') {
            file_.Get();
            building.Keep('"');
        } else {
            return true;
        }
    }
}

char ListDelimiter(const std::string& path, ListFile& file) {
    if (EndsWithIgnoringCase(path, ".tsv") || EndsWithIgnoringCase(path, ".tab"))
        return '\t';
    if (EndsWithIgnoringCase(path, ".csv"))
        return ',';
    file.Rewind();
    char found = ',';
    for (std::size_t read = 0; read < kLongestRecord; ++read) {
        const int byte = file.Get();
        if (byte < 0 || byte == '\r' || byte == '\n')
            break;
        if (byte == '\t') {
            found = '\t';
            break;
        }
    }
    file.Rewind();
    return found;
}

}  // namespace zelba
