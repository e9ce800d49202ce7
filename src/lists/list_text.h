#pragma once

#include <string>
#include <string_view>

namespace zelba {

// The text without the spaces around it: ASCII spaces and tabs, and the ideographic space
// (U+3000) a Japanese input method types.
std::string_view TrimSpaces(std::string_view text);

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// The text with full-width digits (U+FF10 to U+FF19) as ASCII digits.
std::string AsciiDigits(std::string_view text);

// Whether a field could be a code as batch takes one, which tells a list's header from its
// first row: digits (ASCII or full-width) grouped by spaces or hyphens, with an add-on
// after '+' or an ISBN-10's check character X; or a line that begins with a kind's or a
// page's name and a comma ("book,978-4-…", "jan8,4912345"). The digits are not checked
// here: a row of a wrong code is refused when it is drawn, with batch's message.
bool LooksLikeCode(std::string_view field);

// Whether a field is a number in exponent form ("4.90123E+12"), as Excel writes a long
// number into a CSV file unless its column is text: the digits past the shown ones are
// lost.
bool IsExponentForm(std::string_view field);

}  // namespace zelba
