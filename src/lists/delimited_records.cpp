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

void Worsen(RecordFault& fault, RecordFault now) {
    if (fault == RecordFault::None)
        fault = now;
}

}  // namespace

DelimitedRecords::DelimitedRecords(ListFile& file, char delimiter)
    : file_(file), delimiter_(delimiter) {
    file_.Rewind();
    if (file_.Peek() == 0xEF) {
        char mark[3] = {};
        if (file_.Read(mark, 3) != 3 || std::string_view(mark, 3) != "\xEF\xBB\xBF")
            file_.Rewind();
    }
}

bool DelimitedRecords::Next(ListRecord& record) {
    record.line = line_;
    record.fields.assign(1, std::string());
    record.fault = RecordFault::None;
    std::size_t recordBytes = 0;
    bool quoted = false, fieldStarted = false, any = false;
    // Where reading goes on when the quote is never closed: after its first line.
    std::optional<std::uint64_t> resumeOffset;
    std::size_t resumeLine = 0;
    const auto keep = [&](char byte) {
        std::string& field = record.fields.back();
        any = true;
        if (field.size() >= kLongestCell) {
            Worsen(record.fault, RecordFault::LongCell);
        } else if (recordBytes >= kLongestRecord) {
            Worsen(record.fault, RecordFault::LongRecord);
        } else {
            field.push_back(byte);
            ++recordBytes;
        }
    };
    while (true) {
        const int byte = file_.Get();
        if (byte < 0) {
            if (quoted) {
                // Every quote after this one comes in pairs, or it would have closed this
                // one: none of them opens a quote that runs to the end again, and the
                // file is read twice at most.
                record.fault = RecordFault::UnterminatedQuote;
                if (resumeOffset) {
                    file_.Seek(*resumeOffset);
                    line_ = resumeLine;
                }
                return true;
            }
            if (!any && record.fields.size() == 1)
                return false;
            return true;
        }
        if (byte == '\r' || byte == '\n') {
            if (byte == '\r' && file_.Peek() == '\n')
                file_.Get();
            ++line_;
            if (quoted) {
                if (!resumeOffset) {
                    resumeOffset = file_.Offset();
                    resumeLine = line_;
                }
                keep('\n');
                continue;
            }
            if (!any && record.fields.size() == 1) {
                record.line = line_;  // a blank line
                continue;
            }
            return true;
        }
        if (byte == 0)
            Worsen(record.fault, RecordFault::Nul);
        if (quoted) {
            if (byte == '"') {
                if (file_.Peek() == '"') {
                    file_.Get();
                    keep('"');
                } else {
                    quoted = false;
                }
                continue;
            }
            keep(char(byte));
            continue;
        }
        if (byte == delimiter_) {
            any = true;
            if (record.fields.size() >= kMostFields) {
                Worsen(record.fault, RecordFault::ManyFields);
                record.fields.back().clear();
            } else {
                record.fields.emplace_back();
            }
            fieldStarted = false;
            continue;
        }
        if (byte == '"' && !fieldStarted) {
            quoted = fieldStarted = any = true;
            continue;
        }
        fieldStarted = true;
        keep(char(byte));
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
