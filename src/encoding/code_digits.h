#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/symbol_kind.h"

namespace zelba {

// Joins the texts of a page's entry fields and, when they hold exactly the kind's
// number of typed digits, returns the kind's zero prefix followed by them (15
// characters); otherwise the empty text. Lengths count characters, not bytes, as the
// edits do. The characters are not checked here: a pasted non-digit is refused later,
// by the digit conversion.
std::string BuildCodeDigits(SymbolKind kind, std::span<const std::string> fieldTexts);

// Converts every character of a text of digits to its value. A character that is not
// an ASCII digit raises "'%s' は整数ではありません" naming that character.
std::vector<std::uint8_t> DigitValues(std::string_view text);

// GS1 modulo 10 check digit over the 15 characters of CodeDigits: weights 3, 1, 3, …
// leftwards from c15, so the zero prefix adds nothing.
std::uint8_t CalcCheckDigit(std::string_view codeDigits);

// The digits of the symbol: the kind's positions of CodeDigits and the check digit.
std::string SymbolDigits(SymbolKind kind, std::string_view codeDigits);

// Number of characters (code points) of a UTF-8 text.
std::size_t CharacterCount(std::string_view utf8);

}  // namespace zelba
