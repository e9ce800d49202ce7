#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zelba {

// The bounds of one record, so that no list makes memory grow: a cell of more bytes, a
// record of more bytes or more fields is read to its end but kept no further, and marked.
inline constexpr std::size_t kLongestCell = 4 * 1024;
inline constexpr std::size_t kLongestRecord = 16 * 1024;
inline constexpr std::size_t kMostFields = 64;

// What is wrong with a record, when anything is.
enum class RecordFault { None, UnterminatedQuote, Nul, LongCell, LongRecord, ManyFields };

// One record of a list, a line of a CSV file or a row of a worksheet: its cells, and the
// line (the row) it starts on. A CSV file's cells are its bytes as they are (the caller
// decodes them); a worksheet's are UTF-8.
struct ListRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
    RecordFault fault = RecordFault::None;
};

// Where records come from, one at a time.
class RecordSource {
  public:
    virtual ~RecordSource() = default;
    // The next record that holds anything, or false at the end.
    virtual bool Next(ListRecord& record) = 0;
};

}  // namespace zelba
