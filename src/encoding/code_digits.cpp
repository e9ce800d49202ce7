#include "encoding/code_digits.h"

#include <stdexcept>

#include "base/platform_error.h"
#include "base/utf8.h"

namespace zelba {

std::size_t CharacterCount(std::string_view utf8) {
    return Utf8Characters(utf8).size();
}

std::string BuildCodeDigits(SymbolKind kind, std::span<const std::string> fieldTexts) {
    std::string joined;
    for (const auto& text : fieldTexts) {
        joined += text;
    }
    const KindInfo& info = Kind(kind);
    if (CharacterCount(joined) != static_cast<std::size_t>(info.typedDigits)) {
        return {};
    }
    return std::string(info.zeroPrefix) + joined;
}

std::vector<std::uint8_t> DigitValues(std::string_view text) {
    std::vector<std::uint8_t> values;
    values.reserve(text.size());
    for (const std::string_view character : Utf8Characters(text)) {
        // The message names the whole character, however many bytes it takes.
        if (character.size() != 1 || character[0] < '0' || character[0] > '9') {
            ThrowNotAnInteger(character);
        }
        values.push_back(static_cast<std::uint8_t>(character[0] - '0'));
    }
    return values;
}

std::uint8_t CalcCheckDigit(std::string_view codeDigits) {
    const auto c = DigitValues(codeDigits);
    if (c.size() != kCodeDigitsLength) {
        throw std::invalid_argument("CodeDigits must hold 15 digits");
    }
    // At most 3 × 8 × 9 + 7 × 9 = 279: an int, never a byte.
    int sum = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        sum += (i % 2 == 0 ? 3 : 1) * c[i];  // c1, c3, … c15 (even 0-based index) weigh 3
    }
    const int r = sum % 10;
    return static_cast<std::uint8_t>(r == 0 ? 0 : 10 - r);
}

std::string SymbolDigits(SymbolKind kind, std::string_view codeDigits) {
    const std::uint8_t check = CalcCheckDigit(codeDigits);
    std::string digits(codeDigits.substr(Kind(kind).firstSymbolPosition - 1));
    digits += static_cast<char>('0' + check);
    return digits;
}

}  // namespace zelba
