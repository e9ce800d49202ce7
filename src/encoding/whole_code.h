#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/language.h"
#include "encoding/symbol_kind.h"

namespace zelba {

// Why a text holds no code of a kind.
enum class CodeFault {
    None,
    NotACode,      // a character other than digits and the spaces or hyphens between them
    DigitCount,    // neither the typed digits nor the symbol's digits
    LeadingDigit,  // an ITF-16 symbol that does not begin with its fixed 0
    CheckDigit,    // the symbol's digits end in a wrong check digit
};

// A code as a user writes it, read for one kind.
struct WholeCode {
    CodeFault fault = CodeFault::None;
    std::string codeDigits;    // the kind's CodeDigits (15 digits) when there is no fault
    std::string digits;        // the digits read, ASCII, as far as there were any
    char expectedCheck = '0';  // the check digit the digits call for (CheckDigit)

    explicit operator bool() const { return fault == CodeFault::None; }
};

// Reads a code as spreadsheets and product masters hold it: the digits typed for the
// kind (12, 7, 13, 14), or the symbol's whole digits with the check digit (13, 8, 14,
// 16; an ITF-16 with its leading 0), which must then be right. Full-width digits
// (０-９) count as digits; spaces and hyphens between digits are dropped, blanks
// around the code ignored.
WholeCode ReadWholeCode(SymbolKind kind, std::string_view text);

// The one-line message for a faulty reading of text.
std::string WholeCodeMessage(SymbolKind kind, std::string_view text, const WholeCode& reading,
                             Language language);

// The kind named by a word in any case: "jan13", "JAN13", "Itf14".
std::optional<SymbolKind> KindFromName(std::string_view name);

}  // namespace zelba
