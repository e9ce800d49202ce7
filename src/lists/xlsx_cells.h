#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelba {

// The column of a cell reference, from 1: "A7" → 1, "AB12" → 28; nothing when it holds
// no column letters or names a column past the last a worksheet has (XFD, 16,384).
std::optional<std::size_t> ReferenceColumn(std::string_view reference);

// The text of a number as a worksheet stores it, written out in plain digits: a JAN code
// saved as 4901234567894 or as 4.901234567894E+12 comes back as "4901234567894", digit for
// digit, with no floating point on the way; 1280.5 stays "1280.5", 1.5E-3 becomes
// "0.0015". A text that is no number comes back as it is.
std::string NumberCellText(std::string_view stored);

}  // namespace zelba
