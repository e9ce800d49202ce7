#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelba {

// The whole-number forms a stored text may take: any number of leading spaces,
// then either an optional sign and decimal digits fitting in 32 signed bits, or
// (without a sign) "$", "x" or "0x" and hexadecimal digits fitting in 32 bits,
// taken as a 32-bit pattern ("$FFFFFFFF" is -1). Nothing may follow. Any other
// text, the empty text included, gives nothing.
std::optional<std::int32_t> ParseStoredInteger(std::string_view text);

// The whole number in an option edit's text, read by the same rules; a text without one
// raises "'%s' は整数ではありません".
std::int32_t WholeNumberOf(std::string_view text);

// A byte option's edit that holds a number outside 0–255: the number would not fit the
// option's byte and come back as another one (300 as 44), so it is refused by naming the
// number and the range.
[[noreturn]] void ThrowOutsideByteRange(std::string_view text);

}  // namespace zelba
