#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/language.h"

namespace zelba {

// The most text lines a label takes from a row.
inline constexpr std::size_t kMostTextColumns = 4;

// One column of a list: by its number (from 1), or by its header's name.
struct ColumnChoice {
    std::size_t number = 0;  // 0: by name
    std::string name;

    friend bool operator==(const ColumnChoice&, const ColumnChoice&) = default;
};

// Which columns hold the code, the text lines (up to four, in the order the label prints
// them) and the copies count. Without a code column, the list's own order is taken: the
// first column the code, the next four the text lines, no copies count.
struct ColumnMapping {
    std::optional<ColumnChoice> code;
    std::vector<ColumnChoice> texts;
    std::optional<ColumnChoice> copies;

    bool byName() const;
    friend bool operator==(const ColumnMapping&, const ColumnMapping&) = default;
};

// A mapping as the command line writes it: "code=JAN,text=商品名,text=価格,copies=枚数", each
// column a number or a header's name ("code=1,text=3"). Raises a PlatformError naming the
// fault: an unknown role, a second code or copies, more than four texts, no code.
ColumnMapping ParseColumnMapping(std::string_view text, Language language);

// The mapping's columns as indexes into a row (from 0).
struct MappedColumns {
    std::size_t code = 0;
    std::vector<std::size_t> texts;
    std::optional<std::size_t> copies;
    // Without a mapping or a header: the texts are each row's own columns after the
    // first, up to four.
    bool textsOfEachRow = false;
};

// The columns of the mapping in a list whose header is this (empty: none). A name is matched
// against the header's with spaces around it and ASCII case ignored. Raises a PlatformError naming
// a header the list lacks, with the names it has.
MappedColumns MapColumns(const ColumnMapping& mapping, const std::vector<std::string>& header,
                         Language language);

}  // namespace zelba
