#pragma once

#include <string>

#include "lists/list_file.h"
#include "lists/list_record.h"

namespace zelba {

// Splits a file into records as RFC 4180 writes them: fields between delimiters, a field
// in double quotes holding delimiters, line ends and doubled quotes. Lines end at CRLF, LF
// or CR, mixed in one file as they come. The bytes that matter (quote, comma, tab, CR, LF)
// are ASCII, which neither UTF-8 nor CP932 uses inside a character, so the file is split
// before it is decoded. A UTF-8 byte-order mark at the start is dropped.
class DelimitedRecords : public RecordSource {
  public:
    DelimitedRecords(ListFile& file, char delimiter);

    // The next record that holds anything (blank lines are passed over), or false at the
    // end. A quote still open at the end marks its record UnterminatedQuote, and reading
    // goes on from the line after the one it opened on, so that the rows it swallowed are
    // read as rows.
    bool Next(ListRecord& record) override;

  private:
    class BoundedRecord;
    // Whether the byte just read ends a line (taking the LF of a CRLF), counting it.
    bool IsLineEnd(int byte);
    // Reads a quoted field's bytes up to its closing quote; false when the file ends first,
    // the record then marked and the reading gone back to the line after the quote's.
    bool ReadQuoted(BoundedRecord& building);

    ListFile& file_;
    char delimiter_;
    std::size_t line_ = 1;
};

// The delimiter a file's name says (tab for .tsv, comma for .csv), or, for another name,
// the first line's: tab when it holds one, else comma.
char ListDelimiter(const std::string& path, ListFile& file);

}  // namespace zelba
