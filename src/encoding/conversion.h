#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "encoding/symbol_kind.h"

namespace zelba {

// Carrying a complete code from a JAN page to an ITF page and back: the twelve data
// digits of a JAN-13 code, or the seven of a JAN-8 code behind five zeros, are the last
// twelve typed digits of an ITF code (GS1 places the article number of a trade item
// behind the indicator digit of its outer case code).
struct Conversion {
    SymbolKind source;
    SymbolKind target;
};

// Whether a conversion from one kind to the other exists (JAN to ITF, ITF to JAN).
bool IsConversion(Conversion conversion);

// The name of a kind in the conversion messages: "JAN13", "JAN8", "ITF14", "ITF16".
std::string_view ConversionName(SymbolKind kind);

// An ITF code can become a JAN-8 code only when its middle field begins with five zeros.
bool ConvertibleToJan8(std::span<const std::string> itfFields);

// The texts of the target's entry fields, in the order they are filled; a field left for
// the user (the ITF leading digits) holds nothing. The source's fields are the texts of
// a complete entry; digits are counted in characters, as the edits count them.
std::array<std::optional<std::string>, 3> ConvertFields(Conversion conversion,
                                                        std::span<const std::string> sourceFields);

}  // namespace zelba
