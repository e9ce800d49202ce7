#include "encoding/conversion.h"

#include <stdexcept>

#include "base/utf8.h"

namespace zelba {

namespace {

// Characters `first`..`first + count - 1` (1-based) of a UTF-8 text; a pasted text may
// hold characters of more than one byte.
std::string Characters(std::string_view text, std::size_t first, std::size_t count) {
    std::string result;
    std::size_t position = 1;
    for (const std::string_view character : Utf8Characters(text)) {
        if (position >= first && position < first + count) {
            result.append(character);
        }
        ++position;
    }
    return result;
}

const std::string& Field(std::span<const std::string> fields, std::size_t index) {
    if (index >= fields.size()) {
        throw std::invalid_argument("conversion source has too few fields");
    }
    return fields[index];
}

constexpr std::string_view kFiveZeros = "00000";

}  // namespace

bool IsConversion(Conversion c) {
    return Kind(c.source).isJan() != Kind(c.target).isJan();
}

std::string_view ConversionName(SymbolKind kind) {
    switch (kind) {
        case SymbolKind::J:
            return "JAN13";
        case SymbolKind::S:
            return "JAN8";
        case SymbolKind::I:
            return "ITF14";
        case SymbolKind::E:
            return "ITF16";
    }
    return {};
}

bool ConvertibleToJan8(std::span<const std::string> itfFields) {
    return Characters(Field(itfFields, 1), 1, 5) == kFiveZeros;
}

std::array<std::optional<std::string>, 3> ConvertFields(Conversion c,
                                                        std::span<const std::string> source) {
    if (!IsConversion(c)) {
        throw std::invalid_argument("no conversion between these kinds");
    }
    std::array<std::optional<std::string>, 3> target;
    if (Kind(c.source).isJan()) {
        // The ITF middle field takes seven digits, the last field five; the leading
        // field (the indicator digit, or two digits for ITF-16) is left for the user.
        if (c.source == SymbolKind::J) {
            target[1] = Field(source, 0) + Field(source, 1);
            target[2] = Field(source, 2);
        } else {
            const std::string& jan8 = Field(source, 0);
            target[1] = std::string(kFiveZeros) + Characters(jan8, 1, 2);
            target[2] = Characters(jan8, 3, 5);
        }
        return target;
    }
    const std::string& middle = Field(source, 1);
    const std::string& last = Field(source, 2);
    if (c.target == SymbolKind::J) {
        target[0] = Characters(middle, 1, 2);
        target[1] = Characters(middle, 3, 5);
        target[2] = last;
    } else {
        target[0] = Characters(middle, 6, 2) + last;
    }
    return target;
}

}  // namespace zelba
